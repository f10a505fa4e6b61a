#include "calculatorwindow.h"
#include "sessionbus.h"
#include "startupmessages.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <cfenv>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // Round to nearest with every floating-point exception masked, whatever the
    // loader left: a division by zero in Calculate gives ∞ or NaN, never a trap.
    std::fesetenv(FE_DFL_ENV);

    // The program takes no command line: the toolkit sees only its name, so
    // none of Qt's own options (-style, -stylesheet, -platform …) apply.
    static char fallbackName[] = "fuelcalc";
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;

    // A session bus that never answers must not keep the window from opening.
    sessionbus::setAsideIfSilent(std::chrono::seconds(2));

    startupmessages::hold();
    QApplication app(qtArgc, qtArgv);
    startupmessages::release();

    QGuiApplication::setDesktopFileName(QStringLiteral(FUELCALC_APP_ID));

    CalculatorWindow window;
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    app.exec();

    // Qt's Wayland plugin can hang while it takes its connection down: one of
    // its two event threads may stop while a read is prepared for it, and the
    // other then waits for that read for ever (the window is gone, the process
    // stays). Nothing is kept, so on Wayland the program ends here and leaves
    // the connection for the system to close.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
