// The calculator's own start-up floor: a plain Qt window built from the
// calculator's form (the same sixteen controls, fonts and style sheets, the
// result boxes as plain line edits), shown, and nothing else: no commands,
// scaling, icon, palette, shortcuts or accessibility of the calculator's.
#include "ui_calculatorwindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::CalculatorWindow ui;
    ui.setupUi(&window);
    window.show();
    return app.exec();
}
