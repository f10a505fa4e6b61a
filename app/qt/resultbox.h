#pragma once

#include <QLineEdit>

// A result box. Its text is always the exact figure: Calculate reads it
// back, copying gives it, screen readers and the tool tip say it. While the
// user is not editing the box it shows the figure rounded to the digits that
// fit, as a spreadsheet cell does; with the keyboard focus it shows the
// exact text from its start. Text the user typed is shown as typed.
class ResultBox : public QLineEdit {
    Q_OBJECT

public:
    explicit ResultBox(QWidget *parent = nullptr);

    // What the box shows while it does not have the focus.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect textRect() const;
    void paintFrame();
};
