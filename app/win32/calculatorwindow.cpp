#include "calculatorwindow.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "resultbox.h"
#include "systemlibrary.h"

#include "commands.h"
#include "windowdescription.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>

namespace wd = windowdescription;

namespace {

constexpr const wchar_t *windowClass = L"FuelCalcWindow";
// No WS_CLIPCHILDREN: the window paints its background under the labels,
// which draw only their text (see colours()).
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;

bool highContrastOn()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

// Visual styles draw the group box's caption in their own dark ink whatever
// the scheme: on a dark or high-contrast scheme the group is drawn without
// them, in the scheme's colours, so its caption stays readable. (A theme
// name that names no theme turns them off; Wine ignores the empty one.)
void groupFollowsScheme(HWND group)
{
    using SetWindowThemeFn = HRESULT(WINAPI *)(HWND, LPCWSTR, LPCWSTR);
    static const auto setWindowTheme =
        systemFunction<SetWindowThemeFn>(L"uxtheme.dll", "SetWindowTheme");
    if (!setWindowTheme)
        return; // no visual styles
    const bool plain = highContrastOn() || colours::luminance(GetSysColor(COLOR_BTNFACE)) < 0.5;
    setWindowTheme(group, plain ? L" " : nullptr, plain ? L" " : nullptr);
}

UINT dpiOf(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow =
        systemFunction<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow && window)
        return getDpiForWindow(window);
    HDC screen = GetDC(nullptr);
    const UINT dpi = UINT(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The system's message font (what dialogs use) at the given DPI.
LOGFONTW messageFontAt(UINT dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpiFn = BOOL(WINAPI *)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi =
        systemFunction<ForDpiFn>(L"user32.dll", "SystemParametersInfoForDpi");
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return metrics.lfMessageFont;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    const UINT systemDpi = dpiOf(nullptr);
    font.lfHeight = MulDiv(font.lfHeight, int(dpi), int(systemDpi));
    return font;
}

RECT windowRectFor(int clientWidth, int clientHeight, UINT dpi)
{
    RECT rect{0, 0, clientWidth, clientHeight};
    using AdjustForDpiFn = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi =
        systemFunction<AdjustForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi)
        adjustForDpi(&rect, windowStyle, FALSE, windowExStyle, dpi);
    else
        AdjustWindowRectEx(&rect, windowStyle, FALSE, windowExStyle);
    return rect;
}

const wchar_t *classOf(wd::Kind kind)
{
    switch (kind) {
    case wd::Kind::label:
        return L"STATIC";
    case wd::Kind::button:
    case wd::Kind::group:
        return L"BUTTON";
    default:
        return L"EDIT";
    }
}

DWORD styleOf(const wd::Control &c)
{
    DWORD style = WS_CHILD | WS_VISIBLE | (c.startsGroup ? WS_GROUP : 0);
    switch (c.kind) {
    case wd::Kind::label:
        return style | SS_LEFT | SS_NOPREFIX;
    case wd::Kind::input:
        return style | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
    case wd::Kind::instructions:
        return style | WS_TABSTOP | ES_MULTILINE | ES_READONLY;
    case wd::Kind::result:
        return style | WS_TABSTOP | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL;
    case wd::Kind::button:
        return style | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER;
    case wd::Kind::group:
        return style | BS_GROUPBOX;
    }
    return style;
}

DWORD exStyleOf(wd::Kind kind)
{
    switch (kind) {
    case wd::Kind::input:
    case wd::Kind::instructions:
        return WS_EX_CLIENTEDGE;
    case wd::Kind::group:
        return WS_EX_CONTROLPARENT; // Tab walks into the result boxes
    default:
        return 0;
    }
}

// The group box is the real parent of the result boxes and their labels, but
// a group box keeps its children's notifications: they are handed on to the
// window.
LRESULT CALLBACK groupProc(HWND group, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return SendMessageW(GetParent(group), message, w, l);
    case WM_ERASEBKGND: { // a group box leaves the inside of its frame unpainted
        RECT inside;
        GetClientRect(group, &inside);
        FillRect(reinterpret_cast<HDC>(w), &inside, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    default:
        return DefSubclassProc(group, message, w, l);
    }
}

accessibility::Annotation annotationOf(HWND control);

// The instructions box is read-only: Tab and Enter pass on to the dialog
// manager instead of sticking in it.
LRESULT CALLBACK instructionsProc(HWND box, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETDLGCODE)
        return DefSubclassProc(box, message, w, l) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    if (message == WM_GETOBJECT)
        return accessibility::answerGetObject(box, w, l, annotationOf);
    return DefSubclassProc(box, message, w, l);
}

std::wstring windowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// A result box's caption and unit, from the labels beside it.
const wchar_t *captionOf(int result)
{
    return wd::textOf(result == wd::编辑框5 ? wd::标签5 : wd::标签4);
}
const wchar_t *unitOf(int result)
{
    return wd::textOf(result == wd::编辑框5 ? wd::标签6 : wd::标签7);
}

// A result's whole figure with its unit, for the tool tip and for screen
// readers: the box itself is too narrow for a long figure. Nothing for an
// empty box.
std::wstring describeResult(HWND result)
{
    const std::wstring figure = ResultBox(result).text();
    return figure.empty() ? std::wstring() : figure + L' ' + unitOf(GetDlgCtrlID(result));
}

// What screen readers are told: the instructions box is "说明" and read-only;
// a result box is named by its caption and unit and described by its whole
// figure.
accessibility::Annotation annotationOf(HWND control)
{
    const int id = GetDlgCtrlID(control);
    if (id == wd::编辑框1)
        return {L"说明", L"", true};
    return {std::wstring(captionOf(id)) + L" (" + unitOf(id) + L")", describeResult(control),
            false};
}

int scaled(int designPixels, double s)
{
    return int(std::lround(designPixels * s));
}

// Whether every label's caption, in `font`, fits the label's width at scale
// `s`.
bool captionsFit(const LOGFONTW &font, double s)
{
    HDC dc = GetDC(nullptr);
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, made);
    bool fit = true;
    for (const wd::Control &c : wd::controls) {
        SIZE size{};
        if (c.kind == wd::Kind::label &&
            GetTextExtentPoint32W(dc, c.text, lstrlenW(c.text), &size) &&
            size.cx > scaled(c.width, s))
            fit = false;
    }
    SelectObject(dc, old);
    DeleteObject(made);
    ReleaseDC(nullptr, dc);
    return fit;
}

// Every character a result box may show.
constexpr const wchar_t *figureCharacters = L"-0123456789.e#∞无效";

// `font`, set on `box`, where `fits(font)` says the box shows its text whole
// with it; otherwise the largest smaller size of the same face that does (or
// the smallest there is).
template <typename Fits> HFONT fitted(HWND box, LOGFONTW font, Fits fits)
{
    for (;;) {
        HFONT made = CreateFontIndirectW(&font);
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
        const LOGFONTW next = fonts::smaller(font);
        if (fits(font) || next.lfHeight == font.lfHeight)
            return made;
        font = next;
        DeleteObject(made);
    }
}

// The result font for `box`, set on it: the size asked for where every
// figure character lies inside the box, between its frame lines, as the
// edit control places its line (from the top of its text area, the baseline
// at the font's ascent); a smaller size of the same face where the face's
// line is taller than that (Noto Sans CJK's is nearly half as tall again as
// SimSun's).
HFONT fitFigures(HWND box, const LOGFONTW &font)
{
    return fitted(box, font, [box](const LOGFONTW &set) {
        RECT client{}, line{};
        GetClientRect(box, &client);
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
        const fonts::Ink ink = fonts::inkOf(set, figureCharacters);
        return line.top + ink.top >= client.top + 1 && line.top + ink.bottom <= client.bottom - 1;
    });
}

// The instructions' font for `box`, set on it: the message font where every
// line shows whole, else a smaller size of it. A face whose glyphs rise above
// its ascent (AR PL UMing's) has the text area moved down by as much, so
// that no line is cut at its top.
HFONT fitInstructions(HWND box, const LOGFONTW &font)
{
    int drop = 0;
    HFONT made = fitted(box, font, [box, &drop](const LOGFONTW &set) {
        RECT area{}; // as setting the font left it
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        const fonts::Ink ink = fonts::inkOf(set, wd::instructionsText);
        drop = std::max(0, -ink.top);
        const int lines = int(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
        return drop + (lines - 1) * ink.lineHeight + std::max(ink.lineHeight, ink.bottom) <=
               area.bottom - area.top;
    });
    if (drop > 0) {
        RECT area{};
        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        area.top += drop;
        SendMessageW(box, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&area));
    }
    return made;
}

} // namespace

bool CalculatorWindow::create(HINSTANCE instance, int showCommand)
{
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);

    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = windowProc;
    cls.hInstance = instance;
    cls.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    cls.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = windowClass;
    if (!RegisterClassExW(&cls))
        return false;

    window = CreateWindowExW(windowExStyle, windowClass, wd::caption, windowStyle, 50, 50,
                             wd::clientWidth, wd::clientHeight, nullptr, nullptr, instance, this);
    if (!window)
        return false;

    static_assert(std::size(wd::controls) == std::tuple_size_v<decltype(controls)>);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const wd::Control &c = wd::controls[i];
        HWND parent = c.inGroup ? group : window;
        HWND made =
            CreateWindowExW(exStyleOf(c.kind), classOf(c.kind), c.text, styleOf(c), c.left, c.top,
                            c.width, c.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        if (!made)
            return false;
        controls[i] = made;
        if (c.kind == wd::Kind::group) {
            group = made;
            SetWindowSubclass(made, groupProc, 0, 0);
            groupFollowsScheme(made);
        } else if (c.kind == wd::Kind::instructions) {
            SetWindowSubclass(made, instructionsProc, 0, 0);
        } else if (c.kind == wd::Kind::result) {
            ResultBox::attach(made, annotationOf);
        }
        if (c.kind == wd::Kind::input || c.kind == wd::Kind::result)
            SendMessageW(made, EM_SETLIMITTEXT, 0, 0); // no limit
    }

    // The result boxes' tool tips: the whole figure and its unit.
    tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    for (int id : {wd::编辑框5, wd::编辑框6}) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(control(id));
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    layOut(dpiOf(window));

    // Centred on the work area of the monitor it opens on.
    RECT frame;
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    SetFocus(control(wd::编辑框2));
    return true;
}

CalculatorWindow::~CalculatorWindow()
{
    if (messageFont)
        DeleteObject(messageFont);
    if (instructionsFont)
        DeleteObject(instructionsFont);
    for (HFONT font : resultFonts)
        if (font)
            DeleteObject(font);
}

bool CalculatorWindow::handleDialogMessage(MSG &message)
{
    return window && IsDialogMessageW(window, &message);
}

// Pixels of the description are design units for a 12-pixel message font at
// 96 dpi. The window grows with the DPI, and further where the user's text
// size makes the message font larger than 12 pixels at 96 dpi would be. (A
// system may size its standard message font a little under DPI/96 times 12
// pixels: Wine 10 has 17 pixels at 144 dpi.)
void CalculatorWindow::layOut(UINT dpi)
{
    // Every caption and the instructions in one font that draws them all;
    // the results in one that draws every figure, ∞ and 无效.
    std::wstring captions = wd::caption;
    for (const wd::Control &c : wd::controls)
        captions += c.text;
    LOGFONTW message = fonts::drawing(messageFontAt(dpi), captions);
    const double s = std::max(dpi / 96.0, std::abs(message.lfHeight) / 12.0);
    // A face wider than the window was drawn for (Noto Sans CJK is) would cut
    // the longest captions: it is taken a size smaller until every caption
    // fits its label.
    while (!captionsFit(message, s)) {
        const LOGFONTW next = fonts::smaller(message);
        if (next.lfHeight == message.lfHeight)
            break;
        message = next;
    }

    HFONT oldMessage = messageFont;
    HFONT oldInstructions = instructionsFont;
    std::array<HFONT, 2> oldResults = resultFonts;
    messageFont = CreateFontIndirectW(&message);
    std::array<LOGFONTW, 2> results{};
    for (int bold = 0; bold < 2; ++bold) {
        LOGFONTW &result = results[std::size_t(bold)];
        result.lfHeight = -scaled(wd::resultFontHeight, s);
        result.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        result.lfCharSet = GB2312_CHARSET;
        result = fonts::drawing(result, figureCharacters);
    }

    const RECT frame = windowRectFor(scaled(wd::clientWidth, s), scaled(wd::clientHeight, s), dpi);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const wd::Control &c = wd::controls[i];
        HWND made = controls[i];
        MoveWindow(made, scaled(c.left, s), scaled(c.top, s), scaled(c.width, s),
                   scaled(c.height, s), TRUE);
        if (c.id == wd::编辑框5 || c.id == wd::编辑框6) {
            const std::size_t bold = c.id == wd::编辑框6;
            resultFonts[bold] = fitFigures(made, results[bold]);
        } else if (c.kind == wd::Kind::instructions) {
            instructionsFont = fitInstructions(made, message);
        } else {
            SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), TRUE);
        }
    }
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);

    if (oldMessage)
        DeleteObject(oldMessage);
    if (oldInstructions)
        DeleteObject(oldInstructions);
    for (HFONT font : oldResults)
        if (font)
            DeleteObject(font);
}

LRESULT CALLBACK CalculatorWindow::windowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        auto *self =
            static_cast<CalculatorWindow *>(reinterpret_cast<CREATESTRUCTW *>(l)->lpCreateParams);
        self->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<CalculatorWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT CalculatorWindow::handle(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case wd::按钮1:
            if (HIWORD(w) == BN_CLICKED)
                commands::calculate(*this);
            return 0;
        case wd::按钮2:
            if (HIWORD(w) == BN_CLICKED)
                commands::clear(*this);
            return 0;
        case IDCANCEL: // Esc, from any control
            SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        case wd::编辑框5:
        case wd::编辑框6:
            // A tool tip on show follows the figure, and goes with it; screen
            // readers hear that the description changed.
            if (HIWORD(w) == EN_CHANGE) {
                auto *box = reinterpret_cast<HWND>(l);
                if (tooltip)
                    SendMessageW(tooltip, GetWindowTextLengthW(box) ? TTM_UPDATE : TTM_POP, 0, 0);
                NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, box, OBJID_CLIENT, CHILDID_SELF);
            }
            return 0;
        default: // IDOK (Enter) and edit notifications: nothing
            return 0;
        }
    case WM_NOTIFY: {
        auto *tip = reinterpret_cast<NMTTDISPINFOW *>(l);
        if (tip->hdr.code != TTN_GETDISPINFOW)
            break;
        // The whole figure and its unit; no tip for an empty box.
        tipText = describeResult(reinterpret_cast<HWND>(tip->hdr.idFrom));
        tip->lpszText = tipText.data();
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return colours(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l), message, w, l);
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(l);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        layOut(HIWORD(w));
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (w == SPI_SETNONCLIENTMETRICS)
            layOut(dpiOf(window));
        if (w == SPI_SETHIGHCONTRAST)
            groupFollowsScheme(group);
        break;
    case WM_SYSCOLORCHANGE:
        groupFollowsScheme(group);
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

// Every box on the system's window colour: the instructions in its window
// text, the results in red where red stands out from it (in the default
// scheme, red on white). Labels draw only their text, in the dialog text
// colour: where one reaches under a box or onto the group's frame, the box
// and the frame stay whole. The group's caption is dialog text on the
// dialog colour. Everything else keeps the system's colours.
LRESULT CalculatorWindow::colours(HDC dc, HWND control, UINT message, WPARAM w, LPARAM l)
{
    const int id = GetDlgCtrlID(control);
    if (id == wd::编辑框5 || id == wd::编辑框6 || id == wd::编辑框1) {
        const colours::Scheme scheme{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                                     highContrastOn()};
        SetTextColor(dc, id == wd::编辑框1 ? scheme.windowText : colours::resultInk(scheme));
        SetBkColor(dc, scheme.window);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    if (id >= wd::标签1 && id <= wd::标签7) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    if (id == wd::分组框1) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return DefWindowProcW(window, message, w, l);
}

HWND CalculatorWindow::control(int id) const
{
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (wd::controls[i].id == id)
            return controls[i];
    return nullptr;
}

HWND CalculatorWindow::box(Box box) const
{
    switch (box) {
    case Box::编辑框2:
        return control(wd::编辑框2);
    case Box::编辑框3:
        return control(wd::编辑框3);
    case Box::编辑框4:
        return control(wd::编辑框4);
    case Box::编辑框5:
        return control(wd::编辑框5);
    case Box::编辑框6:
        return control(wd::编辑框6);
    }
    return nullptr;
}

std::u16string CalculatorWindow::text(Box box) const
{
    const std::wstring text = windowText(this->box(box));
    return std::u16string(text.begin(), text.end());
}

void CalculatorWindow::setText(Box box, std::u16string_view text)
{
    HWND edit = this->box(box);
    const std::wstring wide(text.begin(), text.end());
    SetWindowTextW(edit, wide.c_str());
    // A figure written here is the program's, not typed: a result box shows
    // it rounded.
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
}
