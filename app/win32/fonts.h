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

} // namespace fonts
