#pragma once

// The same-content baseline's stand-in for the calculator's result box: the
// form's two result boxes as plain line edits, with nothing of their own.
#include <QLineEdit>

class ResultBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
};
