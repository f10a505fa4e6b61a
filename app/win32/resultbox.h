#pragma once

#include "accessibility.h"

#include <windows.h>

#include <string>

// A result box: an edit control whose text is always the exact figure.
// Calculate reads it back, copying gives it, screen readers and the tool tip
// say it. While the user is not editing the box it shows the figure rounded
// to the digits that fit, as a spreadsheet cell does; with the keyboard focus
// it shows the exact text from its start. Text the user typed is shown as
// typed.
class ResultBox {
public:
    // Makes the edit control `box` a result box for as long as it lives;
    // `annotate` tells screen readers its name and description.
    static void attach(HWND box, accessibility::Annotate annotate);

    explicit ResultBox(HWND box) : box(box) {}

    // The box's text: the exact figure, or what the user typed.
    std::wstring text() const;

    // What the box shows while it does not have the focus.
    std::wstring shownText() const;

private:
    static LRESULT CALLBACK subclassProc(HWND box, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                         DWORD_PTR annotate);

    RECT textRect() const;
    bool paintEvent();
    void paintFrame(HDC dc) const;
    LRESULT setSelection(WPARAM start, LPARAM end);
    LRESULT focusInEvent(WPARAM w, LPARAM l);
    LRESULT focusOutEvent(WPARAM w, LPARAM l);

    HWND box;
};
