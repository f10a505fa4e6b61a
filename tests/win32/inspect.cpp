// Test helper: prints the calculator's window and every control in it, one
// line each, as the end-to-end tests read them back:
//   ID PARENT-ID CLASS LEFT TOP WIDTH HEIGHT STYLE EXSTYLE TEXT
// with the position relative to the parent's client area, STYLE and EXSTYLE
// in hex, and the window itself first as ID 0 with its client size. The text
// is asked of each control (WM_GETTEXT), as a screen reader would.
// With "label N FACE" it shows, at the top left of the screen, a label as
// the window's control N is (its size and text, the system's message font in
// the face named), and prints any character of the captions that the
// message font has no glyph for; it stays until closed. With "focus" it prints only the ID of the
// control that has the keyboard focus (0 for none); with "tooltip" the text of the calculator's
// tool tip on show, or nothing when none shows. With "desktop" it makes a hidden window and says
// whether it could: the first window on a display starts Wine's desktop process there.
#include "printline.h"

#include <windows.h>

#include "windowdescription.h"

#include <string>

namespace {

std::wstring hex(LONG_PTR value)
{
    wchar_t buffer[20];
    wsprintfW(buffer, L"%08lx", static_cast<unsigned long>(value));
    return buffer;
}

// The windows that did not answer for their text (their text is printed
// empty): the helper names them and fails.
std::wstring unanswered;

void noAnswer(HWND window)
{
    const DWORD error = GetLastError();
    unanswered +=
        L' ' + std::to_wstring(GetDlgCtrlID(window)) + L" (error " + std::to_wstring(error) + L')';
}

std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        noAnswer(window);
    std::wstring text(std::size_t(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        noAnswer(window);
    text.resize(std::size_t(copied));
    return text;
}

void describe(HWND control, HWND top)
{
    HWND parent = GetParent(control);
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&rect), 2);
    wchar_t cls[64] = {};
    GetClassNameW(control, cls, 64);
    const int parentId = parent == top ? 0 : GetDlgCtrlID(parent);
    printLine(std::to_wstring(GetDlgCtrlID(control)) + L' ' + std::to_wstring(parentId) + L' ' +
              cls + L' ' + std::to_wstring(rect.left) + L' ' + std::to_wstring(rect.top) + L' ' +
              std::to_wstring(rect.right - rect.left) + L' ' +
              std::to_wstring(rect.bottom - rect.top) + L' ' +
              hex(GetWindowLongPtrW(control, GWL_STYLE)) + L' ' +
              hex(GetWindowLongPtrW(control, GWL_EXSTYLE)) + L' ' + textOf(control));
}

BOOL CALLBACK eachControl(HWND control, LPARAM top)
{
    describe(control, reinterpret_cast<HWND>(top));
    return TRUE;
}

// The calculator's tool tip on show, among the top-level windows.
struct ToolTipSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK visibleToolTip(HWND top, LPARAM l)
{
    auto *search = reinterpret_cast<ToolTipSearch *>(l);
    wchar_t cls[64] = {};
    GetClassNameW(top, cls, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(top, &process);
    if (process == search->process && IsWindowVisible(top) &&
        lstrcmpiW(cls, L"tooltips_class32") == 0) {
        search->found = top;
        return FALSE;
    }
    return TRUE;
}

// The characters of `text` that `font` has no glyph for.
std::wstring missingGlyphs(const LOGFONTW &font, const std::wstring &text)
{
    HDC dc = GetDC(nullptr);
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, made);
    std::wstring missing;
    for (const wchar_t c : text) {
        WORD glyph = 0;
        if (c != L'\r' && c != L'\n' && missing.find(c) == std::wstring::npos &&
            GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
            glyph == 0xffff)
            missing += c;
    }
    SelectObject(dc, old);
    DeleteObject(made);
    ReleaseDC(nullptr, dc);
    return missing;
}

// A label as the calculator's control `id` is, drawn by Windows in the
// message font with the face the test names, for a picture to compare with
// the calculator's.
int showLabel(int id, const wchar_t *face)
{
    namespace wd = windowdescription;
    const wd::Control *label = nullptr;
    for (const wd::Control &c : wd::controls)
        if (c.id == id)
            label = &c;
    if (!label)
        return 2;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    std::wstring captions = wd::caption;
    for (const wd::Control &c : wd::controls)
        captions += c.text;
    printLine(missingGlyphs(metrics.lfMessageFont, captions));
    LOGFONTW font = metrics.lfMessageFont;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    font.lfCharSet = DEFAULT_CHARSET;

    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, label->width,
                                  label->height, nullptr, nullptr, nullptr, nullptr);
    HWND text =
        CreateWindowExW(0, L"STATIC", label->text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                        0, label->width, label->height, window, nullptr, nullptr, nullptr);
    HFONT made = CreateFontIndirectW(&font);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    DeleteObject(made);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc > 3 && lstrcmpW(argv[1], L"label") == 0)
        return showLabel(_wtoi(argv[2]), argv[3]);
    if (argc > 1 && lstrcmpW(argv[1], L"desktop") == 0) {
        HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                     nullptr, nullptr);
        printLine(probe ? L"a window can be made" : L"no window can be made");
        return probe ? 0 : 1;
    }
    HWND window = FindWindowW(L"FuelCalcWindow", nullptr);
    if (!window) {
        printLine(L"no calculator window");
        return 1;
    }
    if (argc > 1 && lstrcmpW(argv[1], L"focus") == 0) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        printLine(std::to_wstring(info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0));
        return 0;
    }
    if (argc > 1 && lstrcmpW(argv[1], L"tooltip") == 0) {
        ToolTipSearch search{0, nullptr};
        GetWindowThreadProcessId(window, &search.process);
        EnumWindows(visibleToolTip, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            printLine(textOf(search.found));
        return 0;
    }
    RECT client;
    GetClientRect(window, &client);
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    printLine(L"0 - " + std::wstring(cls) + L" 0 0 " + std::to_wstring(client.right) + L' ' +
              std::to_wstring(client.bottom) + L' ' + hex(GetWindowLongPtrW(window, GWL_STYLE)) +
              L' ' + hex(GetWindowLongPtrW(window, GWL_EXSTYLE)) + L' ' + textOf(window));
    EnumChildWindows(window, eachControl, reinterpret_cast<LPARAM>(window));
    if (!unanswered.empty()) {
        printLine(L"no answer for the text of" + unanswered);
        return 3;
    }
    return 0;
}
