#pragma once

// Text conversions the fuzz targets share: the fuzzer's bytes read as UTF-8,
// and a text written out as UTF-8 for a failure message.

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzztext {

// The first 200 UTF-16 units of a text, as UTF-8 (a lone surrogate as it is).
inline std::string utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text.substr(0, 200)) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        } else {
            out += char(0xe0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Decodes UTF-8, each malformed byte as U+FFFD.
inline std::u16string fromUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u16string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t b = data[i];
        const int extra = b < 0x80                ? 0
                          : b >= 0xf0 && b < 0xf5 ? 3
                          : b >= 0xe0             ? 2
                          : b >= 0xc2             ? 1
                                                  : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1f : extra == 2 ? b & 0x0f : b & 0x07;
        bool ok = extra >= 0 && i + std::size_t(extra) < size;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = (data[i + k] & 0xc0) == 0x80;
            c = (c << 6) | (data[i + k] & 0x3f);
        }
        if (!ok) {
            out.push_back(u'\ufffd');
            ++i;
            continue;
        }
        i += std::size_t(extra) + 1;
        if (c >= 0x10000) {
            out.push_back(char16_t(0xd800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xdc00 + ((c - 0x10000) & 0x3ff)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

} // namespace fuzztext
