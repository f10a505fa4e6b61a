#include "calculatorwindow.h"
#include "floatingpoint.h"

#include <windows.h>

// The program takes no command line, reads no registry, files or
// environment, and ends with status 0 when its window closes.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    resetFloatingPoint();

    CalculatorWindow window;
    if (!window.create(instance, showCommand))
        return 1;

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.handleDialogMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
