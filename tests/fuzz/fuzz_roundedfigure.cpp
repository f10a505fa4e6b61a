// libFuzzer target for what a result box shows of its figure.
//
// The first byte is the box's width, the second picks how text is measured
// (a character each, or a proportional face) and how the rest of the bytes
// spell the box's text (a decimal from a small alphabet, or any UTF-8). For
// every text and width, an oracle that does its own decimal arithmetic on the
// text checks what roundedToFit shows:
//
// - the same input always gives the same answer;
// - a text that is not a figure, or a figure that fits, is shown as it is;
// - anything else shown fits, unless it is '#'s, which come only when no
//   one-digit rounding of the figure fits;
// - a shown figure's value is the exact figure rounded half away from zero
//   at the shown last digit, every digit it writes counting (so 123456.7
//   shown as "123000" fails: rounded at its units it is 123457);
// - a figure of one or more whole digits whose rounding at the units fits is
//   never shown in exponent form or as '#'s.

#include "fuzztext.h"
#include "roundedfigure.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using fuzztext::fromUtf8;
using fuzztext::utf8;

// The longest text the calculator writes into a result box, and the most
// exponent digits it writes, are far below these: texts past them are not
// its figures, and are shown as they are.
constexpr std::size_t longestFigure = 32;
constexpr std::size_t longestExponent = 4;

[[noreturn]] void failed(const char *what, std::u16string_view text, int width,
                         std::u16string_view shown)
{
    std::fprintf(stderr, "%s: \"%s\" in a box %d wide shows \"%s\"\n", what, utf8(text).c_str(),
                 width, utf8(shown).c_str());
    std::abort();
}

// A decimal as its significant digits (no leading or trailing zeros, empty
// for zero) and the place of the first of them: 120.5 is {"1205", 2}.
struct Exact {
    bool negative = false;
    std::string digits;
    long first = 0;
    // The place of the last digit the text writes: 0 for "120", -2 for
    // "1.25", 5 for "1e5"; what a shown figure is rounded at.
    long last = 0;
};

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the text as a figure: an optional '-', digits with at most one '.'
// (at least one digit), an optional exponent ('e' or 'E', a sign, digits).
// A box's text is a figure only within the calculator's limits; a shown
// figure may have a longer exponent (1e9999 rounds to "1e10000").
enum class Limits { figure, none };
std::optional<Exact> exact(std::u16string_view text, Limits limits = Limits::figure)
{
    const bool limited = limits == Limits::figure;
    if (limited && text.size() > longestFigure)
        return std::nullopt;
    Exact x;
    std::size_t i = 0;
    if (i < text.size() && text[i] == u'-') {
        x.negative = true;
        ++i;
    }
    std::string written; // every digit before the exponent, as written
    long pointAfter = -1;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            written += char(text[i]);
        else if (text[i] == u'.' && pointAfter < 0)
            pointAfter = long(written.size());
        else
            break;
    }
    if (written.empty())
        return std::nullopt;
    if (pointAfter < 0)
        pointAfter = long(written.size());
    long exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            negative = text[i++] == u'-';
        const std::size_t start = i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            if (i - start < 7)
                exponent = exponent * 10 + (text[i] - u'0');
        if (i == start || i - start > (limited ? longestExponent : 6))
            return std::nullopt;
        exponent = negative ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // The place of written[k] is pointAfter - 1 - k + exponent.
    x.last = pointAfter - long(written.size()) + exponent;
    const std::size_t lead = written.find_first_not_of('0');
    if (lead == std::string::npos)
        return x; // zero
    const std::size_t end = written.find_last_not_of('0') + 1;
    x.digits = written.substr(lead, end - lead);
    x.first = pointAfter - 1 - long(lead) + exponent;
    return x;
}

// The exact value rounded half away from zero at `place`: the digits at
// places below it go, and the kept part goes up when the first of them is
// 5 or more.
Exact roundedAt(const Exact &x, long place)
{
    Exact r = x;
    r.last = place;
    const long keep = x.first - place + 1;
    if (x.digits.empty() || keep >= long(x.digits.size()))
        return r;
    if (keep < 0 || (keep == 0 && x.digits[0] < '5')) {
        r.digits.clear();
        return r;
    }
    if (keep == 0) { // 0.7 at the units is 1
        r.digits = "1";
        r.first = place;
        return r;
    }
    r.digits.resize(std::size_t(keep));
    if (x.digits[std::size_t(keep)] >= '5') {
        std::size_t i = r.digits.size();
        while (i > 0 && r.digits[i - 1] == '9')
            r.digits[--i] = '0';
        if (i == 0) {
            r.digits.insert(r.digits.begin(), '1');
            ++r.first;
        } else {
            ++r.digits[i - 1];
        }
    }
    r.digits.erase(r.digits.find_last_not_of('0') + 1);
    return r;
}

bool sameValue(const Exact &a, const Exact &b)
{
    if (a.digits.empty() || b.digits.empty())
        return a.digits.empty() && b.digits.empty();
    return a.negative == b.negative && a.digits == b.digits && a.first == b.first;
}

// The plain text of a whole number.
std::u16string plainWhole(const Exact &x)
{
    std::u16string text = x.negative ? u"-" : u"";
    if (x.digits.empty())
        return u"0";
    for (char c : x.digits)
        text += char16_t(c);
    text.append(std::size_t(x.first + 1) - x.digits.size(), u'0');
    return text;
}

// Whether the figure, one or more whole digits, rounded at its units fits.
bool unitsFit(const Exact &x, const roundedfigure::Fits &fits)
{
    return x.first >= 0 && fits(plainWhole(roundedAt(x, 0)));
}

// Whether a one-digit form of the figure fits: "3e-7", "-2e5", or where it
// keeps every whole digit the plain "0.3", "7" or "10".
bool oneDigitFits(const Exact &x, const roundedfigure::Fits &fits)
{
    const Exact r = roundedAt(x, x.first);
    const std::u16string sign = x.negative ? u"-" : u"";
    const std::string power = std::to_string(r.first);
    std::u16string exponentForm = sign + char16_t(r.digits[0]) + u'e';
    exponentForm.append(power.begin(), power.end());
    if (fits(exponentForm) || unitsFit(x, fits))
        return true;
    return x.first < 0 && r.first < 0 &&
           fits(sign + u"0." + std::u16string(std::size_t(-r.first - 1), u'0') +
                char16_t(r.digits[0]));
}

// A figure-like text spelt by the bytes, up to 40 characters.
std::u16string decimalFrom(const std::uint8_t *data, std::size_t size)
{
    static constexpr char alphabet[] = "0123456789012345678909999900000.-eE+";
    std::u16string text;
    for (std::size_t i = 0; i < size && text.size() < 40; ++i)
        text += char16_t(alphabet[data[i] % (sizeof alphabet - 1)]);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int width = data[0] % 40;
    const bool proportional = data[1] & 1;
    const std::u16string text =
        data[1] & 2 ? fromUtf8(data + 2, size - 2) : decimalFrom(data + 2, size - 2);

    // A box `width` characters wide, or `width` units of a face where '1',
    // '.' and '-' take one unit and everything else two.
    const roundedfigure::Fits fits = [width, proportional](std::u16string_view t) {
        int used = 0;
        for (char16_t c : t)
            used += !proportional || c == u'1' || c == u'.' || c == u'-' ? 1 : 2;
        return used <= width;
    };

    const std::u16string shown = roundedfigure::roundedToFit(text, fits);
    if (roundedfigure::roundedToFit(text, fits) != shown)
        failed("a second call differs", text, width, shown);

    const std::optional<Exact> figure = exact(text);
    if (!figure || figure->digits.empty() || fits(text)) {
        if (shown != text)
            failed("changed a text it should show as it is", text, width, shown);
        return 0;
    }

    if (shown.find_first_not_of(u'#') == std::u16string::npos) {
        if (shown.empty() || (shown.size() > 1 && !fits(shown)))
            failed("hashes that do not fit", text, width, shown);
        if (oneDigitFits(*figure, fits))
            failed("hashes where one digit fits", text, width, shown);
        return 0;
    }
    if (!fits(shown))
        failed("does not fit", text, width, shown);
    const std::optional<Exact> value = exact(shown, Limits::none);
    if (!value || shown.find_first_of(u"E+") != std::u16string::npos || shown.front() == u'.')
        failed("not a figure's form", text, width, shown);
    if (!sameValue(*value, roundedAt(*figure, value->last)))
        failed("not the figure rounded at its last digit", text, width, shown);

    if (shown.find(u'e') != std::u16string::npos && unitsFit(*figure, fits))
        failed("exponent form where the rounded whole number fits", text, width, shown);
    return 0;
}
