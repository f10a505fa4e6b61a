#pragma once

// The calculator's window, described: its settings and every control with its
// place, in pixels at 96 dpi for a 12-pixel message font (the window scales
// them for larger fonts and DPIs). Controls are created in this order, which
// is also the order the Tab key walks; a screen reader names each edit box
// after the label created just before it.

namespace windowdescription {

constexpr const wchar_t *caption = L"百公里耗油计算器";
constexpr int clientWidth = 492;
constexpr int clientHeight = 219;
constexpr int resultFontHeight = 29;

enum class Kind {
    label,        // static text, the message font
    input,        // sunken single-line edit box, text centred
    instructions, // sunken multi-line read-only edit box, words wrap
    result,       // flat-bordered single-line edit box, red, its own font
    button,       // push button
    group,        // group box, the parent of the controls after it marked inGroup
};

// Control IDs: 1 and 2 are IDOK and IDCANCEL, which the dialog manager sends
// for Enter and Esc, so no control uses them.
enum Id : int {
    标签1 = 101,
    标签2,
    标签3,
    标签4,
    标签5,
    标签6,
    标签7,
    编辑框1 = 201,
    编辑框2,
    编辑框3,
    编辑框4,
    编辑框5,
    编辑框6,
    按钮1 = 301,
    按钮2,
    分组框1 = 401,
};

struct Control {
    Id id;
    Kind kind;
    bool inGroup; // placed in 分组框1, relative to its top-left corner
    int left, top, width, height;
    const wchar_t *text;
    bool startsGroup; // WS_GROUP: keeps the next box from taking this label
};

constexpr const wchar_t *instructionsText =
    L"说明：油箱接近空箱时到一个好的加油站加满油，此时公里数清零（或记下此时的公里数），"
    L"然后正常行驶，待行驶一定公里数后，到原加油站原枪再次加满燃油，记下现在的公里数。";

// clang-format off
constexpr Control controls[] = {
    {标签1,   Kind::label,        false, 24,  8,   80,  24,  L"油价(元/升)",      false},
    {编辑框2, Kind::input,        false, 112, 8,   80,  24,  L"",                false},
    {标签2,   Kind::label,        false, 8,   40,  112, 24,  L"加了多少钱油(元)", false},
    {编辑框3, Kind::input,        false, 112, 40,  80,  24,  L"",                false},
    {标签3,   Kind::label,        false, 24,  72,  96,  24,  L"行驶里程(公里)",   false},
    {编辑框4, Kind::input,        false, 112, 72,  80,  24,  L"",                false},
    {按钮1,   Kind::button,       false, 232, 24,  152, 64,  L"计算",            false},
    {按钮2,   Kind::button,       false, 408, 24,  72,  64,  L"清空重算",         true},
    {编辑框1, Kind::instructions, false, 16,  112, 184, 104, instructionsText,   false},
    {分组框1, Kind::group,        false, 216, 112, 240, 104, L"计算结果",         false},
    {标签5,   Kind::label,        true,  8,   24,  80,  17,  L"百公里油耗",       false},
    {编辑框5, Kind::result,       true,  80,  16,  64,  32,  L"",                false},
    {标签6,   Kind::label,        true,  160, 24,  80,  24,  L"升/百公里",        false},
    {标签4,   Kind::label,        true,  8,   64,  80,  24,  L"每公里耗费",       false},
    {编辑框6, Kind::result,       true,  80,  56,  64,  32,  L"",                false},
    {标签7,   Kind::label,        true,  160, 64,  72,  16,  L"元/公里",          false},
};
// clang-format on

constexpr const wchar_t *textOf(int id)
{
    for (const Control &c : controls)
        if (c.id == id)
            return c.text;
    return L"";
}

} // namespace windowdescription
