#include "resultbox.h"

#include "roundedfigure.h"

#include <commctrl.h>

namespace {

// The box's own font, selected into a device context for as long as this
// lives.
class BoxFont {
public:
    BoxFont(HWND box, HDC dc)
        : dc(dc),
          old(SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0))))
    {
    }
    ~BoxFont() { SelectObject(dc, old); }
    BoxFont(const BoxFont &) = delete;
    BoxFont &operator=(const BoxFont &) = delete;

    int width(const std::wstring &text) const
    {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        return size.cx;
    }

private:
    HDC dc;
    HGDIOBJ old;
};

} // namespace

void ResultBox::attach(HWND box, accessibility::Annotate annotate)
{
    SetWindowSubclass(box, subclassProc, 0, reinterpret_cast<DWORD_PTR>(annotate));
}

std::wstring ResultBox::text() const
{
    std::wstring text(std::size_t(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(box, text.data(), int(text.size()))));
    return text;
}

std::wstring ResultBox::shownText() const
{
    const std::wstring exact = text();
    if (SendMessageW(box, EM_GETMODIFY, 0, 0))
        return exact;
    const RECT line = textRect();
    HDC dc = GetDC(box);
    std::u16string shown;
    {
        const BoxFont font(box, dc);
        shown = roundedfigure::roundedToFit(
            std::u16string(exact.begin(), exact.end()), [&](std::u16string_view candidate) {
                return font.width(std::wstring(candidate.begin(), candidate.end())) <=
                       line.right - line.left;
            });
    }
    ReleaseDC(box, dc);
    return std::wstring(shown.begin(), shown.end());
}

// Where the edit control lays out its one line of text: its formatting
// rectangle.
RECT ResultBox::textRect() const
{
    RECT line{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    return line;
}

// The edit control paints a figure that it shows whole. A rounded one is
// drawn here, where and how the control draws a text that fits: centred in
// its formatting rectangle, in the colours its parent gives. Returns whether
// it painted.
bool ResultBox::paintEvent()
{
    const std::wstring shown = GetFocus() == box ? text() : shownText();
    if (shown == text())
        return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(box, &paint);
    auto *brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(box), WM_CTLCOLOREDIT,
                                                        reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(box)));
    RECT client;
    GetClientRect(box, &client);
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    paintFrame(dc);
    RECT line = textRect();
    {
        const BoxFont font(box, dc);
        SetBkMode(dc, TRANSPARENT);
        ExtTextOutW(dc, line.left + (line.right - line.left - font.width(shown)) / 2, line.top,
                    ETO_CLIPPED, &line, shown.c_str(), UINT(shown.size()), nullptr);
    }
    EndPaint(box, &paint);
    return true;
}

// The flat 1-pixel line around the box: an edit control draws its
// WS_BORDER line itself, as part of its client area.
void ResultBox::paintFrame(HDC dc) const
{
    RECT client;
    GetClientRect(box, &client);
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
}

// Tab selects the whole figure, as the dialog manager asks (from 0 to -1, or
// to the text's length), but leaves the caret at its start, so the box shows
// the figure's first digits.
LRESULT ResultBox::setSelection(WPARAM start, LPARAM end)
{
    const int length = GetWindowTextLengthW(box);
    if (start == 0 && (static_cast<int>(end) == -1 || static_cast<int>(end) >= length)) {
        const LRESULT result = DefSubclassProc(box, EM_SETSEL, WPARAM(length), 0);
        DefSubclassProc(box, EM_SCROLLCARET, 0, 0);
        return result;
    }
    return DefSubclassProc(box, EM_SETSEL, start, end);
}

// With the focus the box shows its exact text.
LRESULT ResultBox::focusInEvent(WPARAM w, LPARAM l)
{
    const LRESULT result = DefSubclassProc(box, WM_SETFOCUS, w, l);
    InvalidateRect(box, nullptr, TRUE);
    return result;
}

// The figure's start is where the next focus shows it from, and where a click
// on the box lands.
LRESULT ResultBox::focusOutEvent(WPARAM w, LPARAM l)
{
    const LRESULT result = DefSubclassProc(box, WM_KILLFOCUS, w, l);
    if (!SendMessageW(box, EM_GETMODIFY, 0, 0)) {
        DefSubclassProc(box, EM_SETSEL, 0, 0);
        DefSubclassProc(box, EM_SCROLLCARET, 0, 0);
    }
    InvalidateRect(box, nullptr, TRUE);
    return result;
}

LRESULT CALLBACK ResultBox::subclassProc(HWND box, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                         DWORD_PTR annotate)
{
    ResultBox self(box);
    switch (message) {
    case WM_GETOBJECT:
        return accessibility::answerGetObject(box, w, l,
                                              reinterpret_cast<accessibility::Annotate>(annotate));
    case WM_PAINT:
        if (self.paintEvent())
            return 0;
        break;
    case EM_SETSEL:
        return self.setSelection(w, l);
    case WM_SETFOCUS:
        return self.focusInEvent(w, l);
    case WM_KILLFOCUS:
        return self.focusOutEvent(w, l);
    }
    return DefSubclassProc(box, message, w, l);
}
