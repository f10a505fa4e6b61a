// Test helper: prints the calculator's window and every control in it, one
// line each, as the end-to-end tests read them back:
//   ID PARENT-ID CLASS LEFT TOP WIDTH HEIGHT STYLE EXSTYLE TEXT
// with the position relative to the parent's client area, STYLE and EXSTYLE
// in hex, and the window itself first as ID 0 with its client size. The text
// is asked of each control (WM_GETTEXT), as a screen reader would.
// With "focus" it prints only the ID of the control that has the keyboard
// focus (0 for none); with "tooltip" the text of the calculator's tool tip on
// show, or nothing when none shows.
#include "printline.h"

#include <windows.h>

#include <string>

namespace {

std::wstring hex(LONG_PTR value)
{
    wchar_t buffer[20];
    wsprintfW(buffer, L"%08lx", static_cast<unsigned long>(value));
    return buffer;
}

std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(std::size_t(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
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

} // namespace

int wmain(int argc, wchar_t **argv)
{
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
    return 0;
}
