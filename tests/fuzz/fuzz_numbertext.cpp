// libFuzzer target for the number <-> text conversion.
//
// Arbitrary bytes are read as UTF-8, as UTF-16 (lone surrogates, NULs, RTL
// marks …) and as a raw double: reading never crashes, every shown text has
// one of the forms the calculator shows, and it reads back as the same number.
//
// The same bytes also spell an ASCII decimal. Its readings are checked
// against oracles that do not use the code under test: std::from_chars, the
// same text in full-width forms, with its thousands grouped, and with a minus
// in front.

#include "fuzztext.h"
#include "numbertext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using fuzztext::fromUtf8;
using fuzztext::utf8;

bool sameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

[[noreturn]] void failed(const char *what, std::u16string_view text, double a, double b)
{
    std::fprintf(stderr, "%s: %.17g vs %.17g for text (%zu UTF-16 units) \"%s\"\n", what, a, b,
                 text.size(), utf8(text).c_str());
    std::abort();
}

bool isDigits(std::u16string_view s)
{
    if (s.empty())
        return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The forms the calculator shows: ∞, -∞, 无效, "0" for a zero of either sign,
// plain decimal from 1e-6 up to 1e15 in magnitude, exponent form outside it.
void checkShownForm(double x, std::u16string_view shown)
{
    bool ok;
    if (std::isnan(x)) {
        ok = shown == u"无效";
    } else if (std::isinf(x)) {
        ok = shown == (x > 0 ? u"∞" : u"-∞");
    } else if (x == 0) {
        ok = shown == u"0";
    } else {
        std::u16string_view rest = shown;
        if (!rest.empty() && rest.front() == u'-')
            rest.remove_prefix(1);
        const bool exponentForm = !(std::fabs(x) >= 1e-6 && std::fabs(x) < 1e15);
        const auto e = rest.find(u'e');
        std::u16string_view mantissa = rest.substr(0, e);
        const auto point = mantissa.find(u'.');
        ok = (shown.front() == u'-') == (x < 0) && isDigits(mantissa.substr(0, point)) &&
             (point == std::u16string_view::npos || isDigits(mantissa.substr(point + 1))) &&
             (e != std::u16string_view::npos) == exponentForm;
        if (ok && exponentForm) {
            std::u16string_view exponent = rest.substr(e + 1);
            ok = !exponent.empty() && (exponent.front() == u'+' || exponent.front() == u'-') &&
                 isDigits(exponent.substr(1));
        }
    }
    if (!ok)
        failed("shown form", shown, x, x);
}

void checkNumber(double x)
{
    const std::u16string shown = numbertext::fromNumber(x);
    checkShownForm(x, shown);
    const double back = numbertext::toNumber(shown);
    if (!sameNumber(x == 0 ? 0.0 : x, back))
        failed("round trip", shown, x, back);
}

void checkText(std::u16string_view text)
{
    const double x = numbertext::toNumber(text);
    checkNumber(x);
    // White space around a text never changes what it reads as.
    std::u16string padded;
    padded.reserve(text.size() + 4);
    padded.append(u" \u3000").append(text).append(u"\t\u3000");
    const double y = numbertext::toNumber(padded);
    if (!sameNumber(x, y))
        failed("padding", text, x, y);
}

// An ASCII decimal spelt by the bytes, up to 40 characters.
std::string decimalFrom(const std::uint8_t *data, std::size_t size)
{
    static constexpr char alphabet[] = "0123456789012345678901234567890123456789..eE-+";
    std::string text;
    for (std::size_t i = 0; i < size && text.size() < 40; ++i)
        text += alphabet[data[i] % (sizeof alphabet - 1)];
    return text;
}

std::u16string widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

void checkDecimal(const std::string &ascii)
{
    const double read = numbertext::toNumber(widened(ascii));

    // Exactly what std::from_chars reads, when it takes the whole text as a
    // number in range (it does not take a leading '+').
    double expected = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), expected);
    if (ec == std::errc() && end == ascii.data() + ascii.size() && !sameNumber(read, expected))
        failed("as std::from_chars", widened(ascii), read, expected);

    // The same text typed in full-width forms.
    std::u16string fullWidth;
    for (char c : ascii)
        fullWidth.push_back(char16_t(c - '!' + u'！'));
    const double wide = numbertext::toNumber(fullWidth);
    if (!sameNumber(read, wide))
        failed("full-width", fullWidth, wide, read);

    // A leading minus gives the exact negative.
    if (!ascii.empty() && ascii.front() != '-' && ascii.front() != '+') {
        const double negative = numbertext::toNumber(u"-" + widened(ascii));
        if (!sameNumber(negative, -read))
            failed("minus", u"-" + widened(ascii), negative, -read);
    }

    // Its whole part grouped in thousands reads as the same number.
    std::size_t start = ascii.front() == '-' || ascii.front() == '+' ? 1 : 0;
    std::size_t digits = start;
    while (digits < ascii.size() && ascii[digits] >= '0' && ascii[digits] <= '9')
        ++digits;
    if (digits - start >= 4 && (digits == ascii.size() || ascii[digits] != ',')) {
        std::string grouped = ascii.substr(0, start);
        for (std::size_t i = start; i < digits; ++i) {
            if (i > start && (digits - i) % 3 == 0)
                grouped += ',';
            grouped += ascii[i];
        }
        grouped += ascii.substr(digits);
        const double readGrouped = numbertext::toNumber(widened(grouped));
        if (!sameNumber(read, readGrouped))
            failed("grouped", widened(grouped), readGrouped, read);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkText(fromUtf8(data, size));

    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    checkText(units);

    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        checkNumber(x);
    }

    if (size > 0)
        checkDecimal(decimalFrom(data, size));
    return 0;
}
