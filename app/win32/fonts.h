#pragma once

#include <windows.h>

#include <string>

// Chinese text on any Windows: a Windows whose display language is not
// Chinese gives dialogs a message font with no Han glyphs, and every
// caption would be drawn as empty boxes.
namespace fonts {

// Whether the font `description` makes has a glyph for every character of
// `text`.
bool drawsAll(const LOGFONTW &description, const std::wstring &text);

// `wanted` if its font draws all of `text`; otherwise the first face, at the
// same size and weight, that does: "Microsoft YaHei UI", "SimSun", then any
// face of the GB2312 character set. `wanted` when none does.
LOGFONTW drawing(const LOGFONTW &wanted, const std::wstring &text);

// Where the glyphs of `text` lie in one line of `font` as an edit control
// draws it, in pixels down from the line's top (the baseline is the font's
// ascent below it): the top of the highest ink, which is negative where a
// glyph rises above the ascent, and the bottom of the lowest; and the line's
// own height, ascent and descent, by which an edit control stacks its lines.
struct Ink {
    int top;
    int bottom;
    int lineHeight;
};
Ink inkOf(const LOGFONTW &font, const std::wstring &text);

// One pixel smaller: `font` with an em height (or cell height) one less.
LOGFONTW smaller(LOGFONTW font);

} // namespace fonts
