#pragma once

#include "boxes.h"

#include <windows.h>

#include <array>
#include <string>

// The calculator's one window, built from its description; the buttons run
// the Calculate and Clear commands on its edit boxes.
class CalculatorWindow : private Boxes {
public:
    // Creates the window with all its controls, centred on the work area of
    // the primary monitor, and shows it. Returns false if Windows refused.
    bool create(HINSTANCE instance, int showCommand);

    // Whether a message is the window's keyboard navigation (Tab, Esc,
    // Enter) and has been handled.
    bool handleDialogMessage(MSG &message);

    ~CalculatorWindow();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    LRESULT colours(HDC dc, HWND control, UINT message, WPARAM w, LPARAM l);

    // Fonts and control places for the window's DPI and the message font.
    void layOut(UINT dpi);

    HWND control(int id) const;
    HWND box(Box box) const;
    std::u16string text(Box box) const override;
    void setText(Box box, std::u16string_view text) override;

    HWND window = nullptr;
    HWND group = nullptr;
    std::array<HWND, 16> controls{}; // in the order of the description
    HFONT messageFont = nullptr;
    HFONT instructionsFont = nullptr;   // the message font, or smaller where it overflows
    std::array<HFONT, 2> resultFonts{}; // 编辑框5 regular, 编辑框6 bold
    HWND tooltip = nullptr;
    std::wstring tipText; // the tool tip's text while it shows
};
