#include "numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace numbertext {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Full-width ASCII (what a Chinese input method types in full-width mode),
// the ideographic full stop used as a decimal point and the minus sign read
// as their ASCII forms.
char16_t folded(char16_t c)
{
    if (c >= u'！' && c <= u'～')
        return char16_t(c - u'！' + u'!');
    if (c == u'。')
        return u'.';
    if (c == u'−')
        return u'-';
    return c;
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Unicode white space: the separators (Zs, Zl, Zp) and the ASCII and C1
// controls that act as space.
bool isSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000;
}

// The zero of every run of ten decimal digits in Unicode (category Nd, Unicode 14).
constexpr char32_t decimalZeros[] = {
    0x30,    0x660,   0x6f0,   0x7c0,   0x966,   0x9e6,   0xa66,   0xae6,   0xb66,   0xbe6,
    0xc66,   0xce6,   0xd66,   0xde6,   0xe50,   0xed0,   0xf20,   0x1040,  0x1090,  0x17e0,
    0x1810,  0x1946,  0x19d0,  0x1a80,  0x1a90,  0x1b50,  0x1bb0,  0x1c40,  0x1c50,  0xa620,
    0xa8d0,  0xa900,  0xa9d0,  0xa9f0,  0xaa50,  0xabf0,  0xff10,  0x104a0, 0x10d30, 0x11066,
    0x110f0, 0x11136, 0x111d0, 0x112f0, 0x11450, 0x114d0, 0x11650, 0x116c0, 0x11730, 0x118e0,
    0x11950, 0x11c50, 0x11d50, 0x11da0, 0x16a60, 0x16ac0, 0x16b50, 0x1d7ce, 0x1d7d8, 0x1d7e2,
    0x1d7ec, 0x1d7f6, 0x1e140, 0x1e2f0, 0x1e950, 0x1fbf0,
};

bool isDecimalDigit(char32_t c)
{
    if (c < decimalZeros[1])
        return c >= u'0' && c <= u'9';
    const auto *after = std::upper_bound(std::begin(decimalZeros), std::end(decimalZeros), c);
    return after != std::begin(decimalZeros) && c - after[-1] < 10;
}

// Whether a digit of any script appears in the text, surrogate pairs decoded.
bool hasDigit(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
            text[i + 1] < 0xe000)
            c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
        if (isDecimalDigit(c))
            return true;
    }
    return false;
}

// The text between the white space around it, read with full-width forms
// folded to ASCII ones; nothing is copied, however long the text.
class FoldedText {
public:
    explicit FoldedText(std::u16string_view text)
    {
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && isSpace(text[begin]))
            ++begin;
        while (end > begin && isSpace(text[end - 1]))
            --end;
        raw = text.substr(begin, end - begin);
    }
    std::size_t size() const { return raw.size(); }
    char16_t operator[](std::size_t i) const { return folded(raw[i]); }
    std::u16string_view from(std::size_t i) const { return raw.substr(i); }

private:
    std::u16string_view raw;
};

// How many characters from `start` a whole part grouped in thousands covers
// ("1,234,567"): one to three digits, then groups of a comma and three
// digits. 0 when the digits there are not grouped that way.
std::size_t groupedLength(const FoldedText &text, std::size_t start)
{
    std::size_t i = start;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    const std::size_t lead = i - start;
    if (lead < 1 || lead > 3)
        return 0;
    while (i + 3 < text.size() && text[i] == u',' && isAsciiDigit(text[i + 1]) &&
           isAsciiDigit(text[i + 2]) && isAsciiDigit(text[i + 3]))
        i += 4;
    if (i == start + lead)
        return 0;
    if (i < text.size() && (text[i] == u',' || isAsciiDigit(text[i])))
        return 0;
    return i - start;
}

// For a decimal that std::from_chars found out of range: true when it is too
// large for a double, false when too small. The sign of its decimal
// magnitude decides, so a rough count is enough.
bool overflows(std::string_view number)
{
    const auto e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const std::string_view mantissa = number.substr(0, e);
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos)
        return exponent + static_cast<long long>(whole.size() - firstWhole) > 0;
    if (point == std::string_view::npos)
        return false;
    const auto leadingZeros = mantissa.substr(point + 1).find_first_not_of('0');
    return leadingZeros != std::string_view::npos &&
           exponent - static_cast<long long>(leadingZeros) > 0;
}

// Reads an unsigned decimal, "infinity" or "notANumber" at `start`. On success stores the
// value and the index just past the number.
bool readUnsigned(const FoldedText &text, std::size_t start, double &value, std::size_t &end)
{
    if (start < text.size() && text[start] == u'∞') {
        value = infinity;
        end = start + 1;
        return true;
    }
    // std::from_chars reads ASCII only, and only what can spell a number
    // ("1.5e-3", "inf", "nan(x_1)"): that much is copied for it, without the
    // commas of a grouped whole part. Anything else ends the number.
    const std::size_t grouped = groupedLength(text, start);
    std::size_t commas = 0;
    std::string ascii;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (i < start + grouped && c == u',') {
            ++commas;
            continue;
        }
        const bool spells = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                            (c >= u'A' && c <= u'Z') || c == u'.' || c == u'+' || c == u'-' ||
                            c == u'(' || c == u')' || c == u'_';
        if (!spells)
            break;
        ascii.push_back(char(c));
    }
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    if (first == last || *first == '+' || *first == '-')
        return false;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr == first)
        return false;
    if (ec == std::errc::result_out_of_range)
        value = overflows(std::string_view(first, std::size_t(ptr - first))) ? infinity : 0.0;
    // A number always takes in all the digits of its whole part, commas too.
    end = start + std::size_t(ptr - first) + commas;
    return true;
}

} // namespace

std::u16string fromNumber(double value)
{
    if (std::isnan(value))
        return u"无效";
    if (std::isinf(value))
        return value > 0 ? u"∞" : u"-∞";
    if (value == 0)
        return u"0";
    // Plain decimal where a driver's figures live, exponent form beyond; both
    // are the shortest digits that read back as the same double.
    const double magnitude = std::fabs(value);
    const auto format = magnitude >= 1e-6 && magnitude < 1e15 ? std::chars_format::fixed
                                                              : std::chars_format::scientific;
    std::array<char, 32> buffer; // the longest is 25: "-0.00000" and 17 digits
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::u16string(buffer.data(), result.ptr);
}

double toNumber(std::u16string_view text)
{
    const FoldedText s(text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        negative = s[pos] == u'-';
        ++pos;
    }
    double value = notANumber;
    std::size_t end = pos;
    if (!readUnsigned(s, pos, value, end))
        return notANumber;
    // A unit may follow the number, but no more digits.
    if (hasDigit(s.from(end)))
        return notANumber;
    return negative ? -value : value;
}

} // namespace numbertext
