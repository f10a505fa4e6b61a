/*
 * Records which watched box last received a non-empty preedit. When that same box then gets an
 * input method event with no preedit, no commit and no replacement, the composition counts as
 * cancelled and the application's input method is reset. The filter never consumes an event.
 */
#include "cancelledcomposition.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

CancelledComposition::CancelledComposition(QObject *parent) : QObject(parent) {}

void CancelledComposition::watch(QObject *box)
{
    box->installEventFilter(this);
}

bool CancelledComposition::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::InputMethod)
        return false;
    const auto *change = static_cast<const QInputMethodEvent *>(event);
    if (!change->preeditString().isEmpty()) {
        composing = watched;
        return false;
    }
    const bool cancelled = composing == watched && change->commitString().isEmpty() &&
                           change->replacementLength() == 0;
    composing = nullptr;
    if (cancelled)
        QGuiApplication::inputMethod()->reset();
    return false;
}
