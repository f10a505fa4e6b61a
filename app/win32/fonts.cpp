#include "fonts.h"

#include <vector>

namespace fonts {

namespace {

// Faces of the GB2312 character set, in the order Windows lists them;
// vertical ("@…") faces left out.
int CALLBACK addFace(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM faces)
{
    if (font->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<std::wstring> *>(faces)->push_back(font->lfFaceName);
    return 1;
}

std::vector<std::wstring> chineseFaces(HDC dc)
{
    LOGFONTW query{};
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
    faces.insert(faces.end(), more.begin(), more.end());
    for (const std::wstring &face : faces) {
        LOGFONTW candidate = wanted;
        lstrcpynW(candidate.lfFaceName, face.c_str(), LF_FACESIZE);
        candidate.lfCharSet = DEFAULT_CHARSET;
        if (drawsAll(candidate, text))
            return candidate;
    }
    return wanted;
}

} // namespace fonts
