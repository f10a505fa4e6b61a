#pragma once

// What the core's tests share: readable UTF-16 in failure messages, and exact
// comparison of doubles.

#include "doctest/doctest.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace doctest {
template <> struct StringMaker<std::u16string> {
    static String convert(const std::u16string &text)
    {
        std::string utf8 = "\"";
        for (std::size_t i = 0; i < text.size() && i < 200; ++i) {
            char32_t c = text[i];
            if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size())
                c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
            if (c < 0x80) {
                utf8 += char(c);
            } else if (c < 0x800) {
                utf8 += char(0xc0 | (c >> 6));
                utf8 += char(0x80 | (c & 0x3f));
            } else if (c < 0x10000) {
                utf8 += char(0xe0 | (c >> 12));
                utf8 += char(0x80 | ((c >> 6) & 0x3f));
                utf8 += char(0x80 | (c & 0x3f));
            } else {
                utf8 += char(0xf0 | (c >> 18));
                utf8 += char(0x80 | ((c >> 12) & 0x3f));
                utf8 += char(0x80 | ((c >> 6) & 0x3f));
                utf8 += char(0x80 | (c & 0x3f));
            }
        }
        return String((utf8 + (text.size() > 200 ? "…\"" : "\"")).c_str());
    }
};
} // namespace doctest

namespace testing {

inline constexpr double infinity = std::numeric_limits<double>::infinity();
inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Exact comparison: a driver comparing figures needs the same double, not a
// close one. Every NaN counts as one.
inline std::uint64_t bits(double x)
{
    return std::isnan(x) ? std::bit_cast<std::uint64_t>(notANumber)
                         : std::bit_cast<std::uint64_t>(x);
}

} // namespace testing
