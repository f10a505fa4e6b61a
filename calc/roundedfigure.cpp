#include "roundedfigure.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace roundedfigure {

namespace {

// Every figure the calculator writes is far shorter ("-0.000012345678901234568"
// is 24 characters); a longer text is not one of them, and is shown as it is.
constexpr std::size_t longestFigure = 32;

// A figure as sign, significant digits and the decimal exponent of the first
// of them: 0.0625 is {false, "625", -2}, 100 is {false, "1", 2}.
struct Decimal {
    bool negative = false;
    std::u16string digits; // no leading or trailing zeros; empty for zero
    int exponent = 0;
};

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<Decimal> parsed(std::u16string_view text)
{
    if (text.size() > longestFigure)
        return std::nullopt;
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == u'-') {
        d.negative = true;
        ++i;
    }
    int wholeDigits = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == u'.' && !point)); ++i) {
        if (text[i] == u'.') {
            point = true;
            continue;
        }
        anyDigit = true;
        if (d.digits.empty() && text[i] == u'0') { // a leading zero
            if (point)
                --d.exponent;
            continue;
        }
        d.digits.push_back(text[i]);
        if (!point)
            ++wholeDigits;
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        const std::size_t first = i;
        for (; i < text.size() && isDigit(text[i]) && i - first < 4; ++i)
            exponent = exponent * 10 + (text[i] - u'0');
        if (i == first)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    while (!d.digits.empty() && d.digits.back() == u'0')
        d.digits.pop_back();
    if (d.digits.empty())
        return d; // zero
    // The first significant digit's place: "12.5" → 1, "0.06" → -2.
    d.exponent += (wholeDigits > 0 ? wholeDigits - 1 : -1) + exponent;
    return d;
}

// Rounded half away from zero to `places` significant digits.
Decimal rounded(const Decimal &d, std::size_t places)
{
    if (places >= d.digits.size())
        return d;
    Decimal r = d;
    const bool up = r.digits[places] >= u'5';
    r.digits.resize(places);
    if (up) {
        std::size_t i = places;
        while (i > 0 && r.digits[i - 1] == u'9')
            r.digits[--i] = u'0';
        if (i == 0) { // 9.96 → 10
            r.digits.insert(r.digits.begin(), u'1');
            ++r.exponent;
        } else {
            ++r.digits[i - 1];
        }
    }
    while (!r.digits.empty() && r.digits.back() == u'0')
        r.digits.pop_back();
    return r;
}

std::u16string plain(const Decimal &d)
{
    std::u16string text = d.negative ? u"-" : u"";
    if (d.exponent < 0) {
        text += u"0.";
        text.append(std::size_t(-d.exponent - 1), u'0');
        text += d.digits;
        return text;
    }
    const std::size_t whole = std::size_t(d.exponent) + 1;
    if (d.digits.size() <= whole) {
        text += d.digits;
        text.append(whole - d.digits.size(), u'0');
    } else {
        text.append(d.digits, 0, whole);
        text += u'.';
        text.append(d.digits, whole);
    }
    return text;
}

std::u16string withExponent(const Decimal &d)
{
    std::u16string text = d.negative ? u"-" : u"";
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += u'.';
        text.append(d.digits, 1);
    }
    text += u'e';
    if (d.exponent < 0)
        text += u'-';
    const std::string power = std::to_string(std::abs(d.exponent));
    text.append(power.begin(), power.end());
    return text;
}

} // namespace

std::u16string roundedToFit(std::u16string_view figure, const Fits &fits)
{
    const std::optional<Decimal> d = parsed(figure);
    if (!d || fits(figure) || d->digits.empty())
        return std::u16string(figure);

    std::u16string tried(figure);
    const auto fitting = [&](std::u16string text) {
        if (text == tried)
            return false;
        tried = std::move(text);
        return fits(tried);
    };
    const std::size_t count = d->digits.size();
    const std::size_t whole = d->exponent >= 0 ? std::size_t(d->exponent) + 1 : 0;
    for (std::size_t p = std::max(count, whole); p >= 1; --p) {
        const Decimal r = rounded(*d, p);
        // The plain form keeps every digit of the whole part: rounded at the
        // units or further right. A carry may make it a digit longer
        // (99999.7 → 100000); that is still the figure rounded to its units.
        if (p >= whole && fitting(plain(r)))
            return tried;
        if (p <= count && fitting(withExponent(r)))
            return tried;
    }

    std::u16string hashes = u"#";
    while (hashes.size() < figure.size() && fits(hashes + u'#'))
        hashes += u'#';
    return hashes;
}

} // namespace roundedfigure
