#include "roundedfigure.h"
#include "testing.h"

#include <vector>

using roundedfigure::roundedToFit;

namespace {

// A box that fits `width` characters, each as wide as the next.
roundedfigure::Fits characters(std::size_t width)
{
    return [width](std::u16string_view text) { return text.size() <= width; };
}

// A box measured in a proportional face: '1' and '.' are narrow (1 unit),
// every other character wide (2 units).
roundedfigure::Fits units(int width)
{
    return [width](std::u16string_view text) {
        int used = 0;
        for (char16_t c : text)
            used += c == u'1' || c == u'.' ? 1 : 2;
        return used <= width;
    };
}

struct Row {
    std::string name;
    std::u16string figure;
    std::size_t width; // characters
    std::u16string shown;
};

} // namespace

// Every expected text here was rounded by hand from the figure's decimal
// digits, half away from zero.
TEST_CASE("a figure too wide for its box is shown rounded to what fits")
{
    const std::vector<Row> rows = {
        // A box that fits four characters, as the Windows program's does.
        {"two thirds", u"0.6666666666666666", 4, u"0.67"},
        {"rounds up, not cut", u"0.6160164271047228", 4, u"0.62"},
        {"eight and eights", u"8.888888888888888", 4, u"8.89"},
        {"no dangling point", u"444.44444444444446", 4, u"444"},
        {"two whole digits", u"11.111111111111109", 4, u"11.1"},
        {"carry into a new digit", u"99.96", 4, u"100"},
        {"trailing zero dropped", u"8.2999", 4, u"8.3"},
        {"point dropped with its zero", u"9.996", 3, u"10"},
        {"negative keeps its sign", u"-8.888888888888888", 4, u"-8.9"},
        {"negative below one", u"-0.6666666666666666", 4, u"-0.7"},
        {"half away from zero", u"-2.5", 2, u"-3"},
        // The decimal text is rounded, not the double under it: 2.675 is
        // 2.67499999… in binary, and 0.125 a tie that rounds to even there.
        {"decimal rounding, 2.675", u"2.675", 4, u"2.68"},
        {"decimal rounding, 0.125", u"0.125", 4, u"0.13"},
        {"a small figure with one digit", u"0.0123", 4, u"0.01"},

        // Figures that fit are shown as they are.
        {"fits: 0.6", u"0.6", 4, u"0.6"},
        {"fits: 8", u"8", 4, u"8"},
        {"fits exactly", u"8.25", 4, u"8.25"},
        {"fits: zero", u"0", 1, u"0"},

        // A whole part too wide: a short rounded exponent form.
        {"whole part too wide", u"123456.7", 5, u"1.2e5"},
        {"whole part too wide, one digit", u"123456.7", 4, u"1e5"},
        {"whole number too wide", u"123456", 4, u"1e5"},
        {"whole part fits when rounded", u"12345.6", 5, u"12346"},
        {"rounded to its units, a carry into a new digit", u"99999.7", 6, u"100000"},
        {"negative, a carry into a new digit", u"-99999.7", 7, u"-100000"},
        {"carried whole part too wide", u"99999.7", 5, u"1e5"},
        {"rounded to its units, no whole digit dropped", u"123456.7", 6, u"123457"},
        {"exponent form shortened", u"1e+15", 4, u"1e15"},
        {"long exponent form", u"1.2345678901234568e+16", 8, u"1.235e16"},
        {"tiny, exponent form", u"0.000012345678901234568", 4, u"1e-5"},
        {"tiny, more digits in exponent form", u"0.000012345678901234568", 7, u"1.23e-5"},
        {"tiny, written in exponent form", u"1e-07", 4, u"1e-7"},
        {"largest double", u"1.7976931348623157e+308", 6, u"2e308"},

        // Not even one digit fits.
        {"largest double, four characters", u"1.7976931348623157e+308", 4, u"####"},
        {"negative tiny, four characters", u"-1e-07", 4, u"####"},
        {"one character", u"12.5", 1, u"#"},

        // Texts that are not figures of the calculator's are shown as they
        // are, whatever their width.
        {"plus infinity", u"∞", 4, u"∞"},
        {"minus infinity", u"-∞", 4, u"-∞"},
        {"invalid", u"无效", 4, u"无效"},
        {"empty", u"", 4, u""},
        {"typed with a unit", u"7.5555元", 4, u"7.5555元"},
        {"two points", u"1.2.3.4", 4, u"1.2.3.4"},
        {"plus sign", u"+1.2345", 4, u"+1.2345"},
        {"unfinished exponent", u"1.2345e", 4, u"1.2345e"},
        {"longer than any figure", std::u16string(40, u'1'), 4, std::u16string(40, u'1')},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        CHECK(roundedToFit(row.figure, characters(row.width)) == row.shown);
    }
}

// What fits is measured: the same count of characters fits or not by their
// widths.
TEST_CASE("what fits is measured in the box's font")
{
    // Seven units take seven characters of ones and points, four of eights.
    CHECK(roundedToFit(u"11.111111111111109", units(7)) == u"11.1111");
    CHECK(roundedToFit(u"88.888888888888889", units(7)) == u"88.9");
    CHECK(roundedToFit(u"88.888888888888889", units(6)) == u"89");
}
