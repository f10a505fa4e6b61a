#include "resultbox.h"

#include "roundedfigure.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// QLineEdit keeps 2 pixels clear either side of its text.
constexpr int textMargin = 2;

// The width QLineEdit gives a text when it decides whether to scroll it.
int widthOf(const QFontMetricsF &metrics, const QString &text)
{
    return qRound(metrics.horizontalAdvance(text)) + 1;
}

} // namespace

ResultBox::ResultBox(QWidget *parent) : QLineEdit(parent) {}

QString ResultBox::shownText() const
{
    const QString exact = text();
    if (exact.isEmpty() || isModified())
        return exact;
    const QFontMetricsF metrics(font());
    const int room = textRect().width();
    const std::u16string shown = roundedfigure::roundedToFit(
        exact.toStdU16String(), [&metrics, room](std::u16string_view candidate) {
            const QString s = QString::fromUtf16(candidate.data(), qsizetype(candidate.size()));
            return widthOf(metrics, s) <= room;
        });
    return QString::fromStdU16String(shown);
}

// Where QLineEdit lays out its one line of text.
QRect ResultBox::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.marginsRemoved(textMargins()).adjusted(textMargin, 0, -textMargin, 0);
}

void ResultBox::paintEvent(QPaintEvent *event)
{
    // QLineEdit paints first in any case: it keeps its scroll position in step
    // with the cursor as it paints, and a click must land where it shows.
    QLineEdit::paintEvent(event);
    const QString shown = hasFocus() ? text() : shownText();
    if (shown != text()) {
        // The rounded figure over it, centred as QLineEdit centres a text
        // that fits.
        QPainter painter(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        const QRect line = textRect();
        const QFontMetrics metrics(font());
        const int height = std::max(metrics.boundingRect(shown).height(), metrics.height());
        const int top = line.y() + (line.height() - height + 1) / 2;
        const int left = line.x() - (widthOf(QFontMetricsF(font()), shown) - line.width()) / 2;
        // Laid out as the line edit lays out its text: where the digits come
        // from a fallback face, the line's ascent is that face's, and the line
        // edit keeps the baseline's fraction of a pixel.
        QTextLayout layout(shown, font());
        layout.beginLayout();
        const QTextLine laidOut = layout.createLine();
        layout.endLayout();
        painter.setPen(panel.palette.color(QPalette::Text));
        layout.draw(&painter, QPointF(left, top - (qRound(laidOut.ascent()) - metrics.ascent())));
    }
    paintFrame();
}

// The flat 1-pixel line around the box, in whole device pixels: the style
// sheet's own border smears over two rows of pixels at scales such as 1.25.
// The form gives that border the box's background colour, and this line is
// drawn over its outer edge.
void ResultBox::paintFrame()
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const qreal line = std::max(1.0, std::floor(ratio)) / ratio;
    const QRectF r = rect();
    const QColor ink = Qt::black;
    painter.fillRect(QRectF(0, 0, r.width(), line), ink);
    painter.fillRect(QRectF(0, r.height() - line, r.width(), line), ink);
    painter.fillRect(QRectF(0, 0, line, r.height()), ink);
    painter.fillRect(QRectF(r.width() - line, 0, line, r.height()), ink);
}

// Tab selects the whole figure, as in any line edit, but leaves the cursor
// at its start, so the box shows the figure's first digits.
void ResultBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (hasSelectedText() && selectedText() == text())
        setSelection(int(text().size()), -int(text().size()));
}

// The figure's start is where the next focus shows it from, and where a click
// on the box lands.
void ResultBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!isModified() && event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}
