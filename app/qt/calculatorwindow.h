#pragma once

#include "boxes.h"

#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class CalculatorWindow;
}

// The calculator's one window, built from its form; the buttons run the
// Calculate and Clear commands on its edit boxes.
class CalculatorWindow : public QWidget, private Boxes {
    Q_OBJECT

public:
    explicit CalculatorWindow(QWidget *parent = nullptr);
    ~CalculatorWindow() override;

private:
    void scaleToFont();
    void fitInstructions();
    QLineEdit *box(Box box) const;
    std::u16string text(Box box) const override;
    void setText(Box box, std::u16string_view text) override;

    std::unique_ptr<Ui::CalculatorWindow> ui;
};
