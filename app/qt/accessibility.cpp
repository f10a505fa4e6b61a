/*
 * Supplies the accessible interfaces Qt requests from the installed factory: a plain window
 * interface for the calculator window, and a text interface for a read-only QPlainTextEdit inside
 * it. Every ReadOnlyText method reads or moves the edit's own text cursor, so the caret and
 * selection a screen reader sees are the ones the widget shows. Offsets coming from assistive
 * technology are clamped to the text's length before use. When the factory returns nullptr, Qt
 * uses its default interface.
 */
#include "accessibility.h"

#include "calculatorwindow.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace accessibility {

namespace {

// A read-only multi-line box, as a screen reader sees it: its text, caret,
// selection and character places, and no way to edit it. (Qt's own
// interface for a QPlainTextEdit lets assistive technology replace the text
// even when the box is read-only.)
class ReadOnlyText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyText(QPlainTextEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    // The text interface is this object itself. Any other interface type is answered as for a
    // plain widget.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Whatever the base reports, the box is presented as read-only, non-editable, multi-line text.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    // At most one selection exists, matching selectionCount's 0 or 1. Any other index, or no
    // selection, reports 0..0.
    void selection(int index, int *start, int *end) const override
    {
        const QTextCursor cursor = edit()->textCursor();
        *start = *end = 0;
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    // The anchor goes at start and the cursor at end, so start greater than end gives a backward
    // selection. With 10 characters, (12, 3) becomes anchor 10 and cursor 3.
    void setSelection(int, int start, int end) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamped(position));
        edit()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override
    {
        return edit()->toPlainText().mid(clamped(start), clamped(end) - clamped(start));
    }
    int characterCount() const override { return edit()->toPlainText().size(); }
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(clamped(offset));
        QRect r = edit()->cursorRect(cursor);
        // The width is the advance of the character at the offset. At the end of the text that
        // character is empty, so the width is 0.
        r.setWidth(edit()->fontMetrics().horizontalAdvance(edit()->toPlainText().mid(offset, 1)));
        // cursorRect is in viewport coordinates, while assistive technology expects screen
        // coordinates.
        return QRect(edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The point arrives in screen coordinates and is mapped into the viewport before
        // hit-testing.
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    // No text attributes are reported, so the whole text is one run.
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return {};
    }

private:
    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }
    // With 10 characters, -3 becomes 0 and 14 becomes 10.
    int clamped(int offset) const { return qBound(0, offset, characterCount()); }
};

} // namespace

// The class name is ignored, and the interface is chosen by the object's type.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (qobject_cast<CalculatorWindow *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    auto *edit = qobject_cast<QPlainTextEdit *>(object);
    // Only read-only edits inside a calculator window get ReadOnlyText. Every other object falls
    // through to Qt's default.
    if (edit && edit->isReadOnly() && edit->window() &&
        qobject_cast<CalculatorWindow *>(edit->window()))
        return new ReadOnlyText(edit);
    return nullptr;
}

} // namespace accessibility
