#include "ibuscursorplace.h"

#include <QInputMethodQueryEvent>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

IBusCursorPlace::IBusCursorPlace(QObject *parent) : QObject(parent) {}

bool IBusCursorPlace::needed()
{
    // Qt 6.4 takes IBus only when QT_IM_MODULE names it, on X11 and Wayland.
    return QT_VERSION < QT_VERSION_CHECK(6, 5, 0) && qgetenv("QT_IM_MODULE") == "ibus";
}

void IBusCursorPlace::watch(QObject *box)
{
    box->installEventFilter(this);
}

bool IBusCursorPlace::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::InputMethodQuery)
        return false;
    auto *query = static_cast<QInputMethodQueryEvent *>(event);
    auto *box = qobject_cast<QWidget *>(watched);
    const Qt::InputMethodQueries queries = query->queries();
    if (!box || !box->screen() || box->devicePixelRatioF() == 1.0 ||
        !(queries & Qt::ImCursorRectangle) || (queries & Qt::ImEnabled))
        return false;

    // The box answers what is asked, as it would; then the cursor rectangle
    // is moved.
    for (int bit = 0; bit < 32; ++bit) {
        const quint32 one = quint32(1) << bit;
        if (quint32(queries) & one)
            query->setValue(Qt::InputMethodQuery(one),
                            box->inputMethodQuery(Qt::InputMethodQuery(one)));
    }
    const QRectF cursor = query->value(Qt::ImCursorRectangle).toRectF();

    // Qt passes on the window's place on the screen plus the rectangle's
    // place in the window, both unscaled. In the screen's pixels the
    // rectangle is at the screen's corner plus its unscaled distance from
    // that corner, scaled.
    const qreal scale = box->devicePixelRatioF();
    const QPointF window = box->window()->mapToGlobal(QPoint(0, 0));
    const QPointF boxInWindow = box->mapTo(box->window(), QPoint(0, 0));
    const QPointF corner = box->screen()->geometry().topLeft();
    const QPointF onScreen = corner + (window + boxInWindow + cursor.topLeft() - corner) * scale;
    query->setValue(Qt::ImCursorRectangle,
                    QRectF(onScreen - window - boxInWindow, cursor.size() * scale));
    query->accept();
    return true;
}
