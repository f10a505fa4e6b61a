/*
 * Finds a font description that can draw given Chinese text, measures where that text's ink lies
 * in a line of the font, and shrinks a font by one pixel. Both drawsAll and inkOf create a
 * temporary font from the description, select it into the screen's device context, query GDI, then
 * restore the old font and free the font and the context. drawing tries the wanted description
 * first and then candidate faces through drawsAll. Nothing is shared between calls.
 */
#include "fonts.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace fonts {

namespace {

// Faces of the GB2312 character set, in the order Windows lists them;
// vertical ("@…") faces left out.
int CALLBACK addFace(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM faces)
{
    // Vertical faces are named with a leading '@'; returning 1 keeps the enumeration going.
    if (font->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<std::wstring> *>(faces)->push_back(font->lfFaceName);
    return 1;
}

std::vector<std::wstring> chineseFaces(HDC dc)
{
    LOGFONTW query{};
    // With an empty face name, the enumeration lists one entry per face that has this character
    // set.
    query.lfCharSet = GB2312_CHARSET;
    std::vector<std::wstring> faces;
    EnumFontFamiliesExW(dc, &query, addFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

} // namespace

bool drawsAll(const LOGFONTW &description, const std::wstring &text)
{
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const DWORD done = GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(),
                                        GGI_MARK_NONEXISTING_GLYPHS);
    bool all = done != GDI_ERROR;
    for (std::size_t i = 0; all && i < text.size(); ++i)
        all = glyphs[i] != 0xffff || text[i] == L'\r' || text[i] == L'\n';
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return all;
}

LOGFONTW drawing(const LOGFONTW &wanted, const std::wstring &text)
{
    if (drawsAll(wanted, text))
        return wanted;
    std::vector<std::wstring> faces = {L"Microsoft YaHei UI", L"SimSun"};
    HDC dc = GetDC(nullptr);
    const std::vector<std::wstring> more = chineseFaces(dc);
    ReleaseDC(nullptr, dc);
    // The fixed faces come first. A face listed twice is simply tested again.
    faces.insert(faces.end(), more.begin(), more.end());
    for (const std::wstring &face : faces) {
        LOGFONTW candidate = wanted;
        lstrcpynW(candidate.lfFaceName, face.c_str(), LF_FACESIZE);
        // DEFAULT_CHARSET lets the face name alone choose the font, so the wanted character set
        // cannot steer the mapper to some other face.
        candidate.lfCharSet = DEFAULT_CHARSET;
        if (drawsAll(candidate, text))
            return candidate;
    }
    return wanted;
}

Ink inkOf(const LOGFONTW &description, const std::wstring &text)
{
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    Ink ink{INT_MAX, INT_MIN, int(metrics.tmHeight)};
    // A FIXED of {fract 0, value 1} is 1.0, so the glyphs are measured untransformed.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (wchar_t c : text) {
        GLYPHMETRICS glyph{};
        if (c == L'\r' || c == L'\n' ||
            GetGlyphOutlineW(dc, c, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR)
            continue;
        // gmptGlyphOrigin.y is the black box's top above the baseline. With ascent 22, origin.y 18
        // and a black box 18 high, top is 4 and bottom is 22.
        const int top = int(metrics.tmAscent) - int(glyph.gmptGlyphOrigin.y);
        ink.top = std::min(ink.top, top);
        ink.bottom = std::max(ink.bottom, top + int(glyph.gmBlackBoxY));
    }
    // The top still being INT_MAX and the bottom INT_MIN shows that every character was skipped.
    if (ink.top > ink.bottom) // no glyph measured: the line itself
        ink = {0, ink.lineHeight, ink.lineHeight};
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return ink;
}

LOGFONTW smaller(LOGFONTW font)
{
    // A negative height is an em height and a positive one a cell height, so moving towards zero
    // shrinks either. It stops at -1 or 1, and 0 (the default size) is left unchanged.
    if (font.lfHeight < -1)
        ++font.lfHeight;
    else if (font.lfHeight > 1)
        --font.lfHeight;
    return font;
}

} // namespace fonts
