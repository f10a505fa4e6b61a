/*
 * Tests the two directions of numbertext. fromNumber is checked against fixed texts for ordinary,
 * boundary and special doubles, and toNumber against a table of texts a driver might type. The
 * pair is also run as a round trip, both on chosen extremes and on a million random bit patterns.
 * Doubles are compared through testing::bits rather than ==, since == never holds for NaN.
 */
#include "numbertext.h"
#include "testing.h"

#include <random>
#include <vector>

using numbertext::fromNumber;
using numbertext::toNumber;
using testing::bits;
using testing::infinity;
using testing::notANumber;
using limits = std::numeric_limits<double>;

TEST_CASE("a number shows as the shortest text that reads back as it")
{
    struct Row {
        std::string name;
        double number;
        std::u16string text;
    };
    // The 1e-6 and 1e15 rows pin both ends of the plain range: 1e-6 itself is plain, while the
    // double just below it and 1e15 itself take exponent form.
    const std::vector<Row> rows = {
        {"integer", 8.0, u"8"},
        {"decimal", 0.6, u"0.6"},
        {"negative", -2.5, u"-2.5"},
        {"shortest that reads back", 0.1 + 0.2, u"0.30000000000000004"},
        {"long quotient", 100.0 / 3, u"33.333333333333336"},
        {"a third", 300.0 / 900, u"0.3333333333333333"},
        {"zero", 0.0, u"0"},
        {"negative zero", -0.0, u"0"},
        // Plain decimal from 1e-6 up to 1e15, exponent form outside.
        {"hundred thousand", 100000.0, u"100000"},
        {"half a thousandth", 0.0005, u"0.0005"},
        {"1e-6, the smallest plain", 1e-6, u"0.000001"},
        {"-1e-6", -1e-6, u"-0.000001"},
        {"just under 1e-6", std::nextafter(1e-6, 0.0), u"9.999999999999997e-07"},
        {"long figure near 1e-5", 1.2345678901234568e-05, u"0.000012345678901234568"},
        {"just under 1e15, the largest plain", std::nextafter(1e15, 0.0), u"999999999999999.9"},
        {"1e15", 1e15, u"1e+15"},
        {"-1e15", -1e15, u"-1e+15"},
        {"above 1e15, long", 12345678901234568.0, u"1.2345678901234568e+16"},
        {"small", 1e-7, u"1e-07"},
        {"large", 1e22, u"1e+22"},
        {"smallest subnormal", limits::denorm_min(), u"5e-324"},
        {"largest", limits::max(), u"1.7976931348623157e+308"},
        {"plus infinity", infinity, u"∞"},
        {"minus infinity", -infinity, u"-∞"},
        {"NaN", notANumber, u"无效"},
        {"negative NaN", -notANumber, u"无效"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        CHECK(fromNumber(row.number) == row.text);
    }
}

TEST_CASE("a text reads as the number a driver means")
{
    struct Row {
        std::string name;
        std::u16string text;
        double number;
    };
    // Grouping traced: a comma counts only after a lead of one to three digits followed by whole
    // groups of three. "7,5" reads 7, stops at the comma, and the 5 left over makes it NaN;
    // "1234,567" fails the same way. "1e999" and 400 nines are out of range for from_chars and are
    // judged by the sign of their decimal magnitude, giving ∞; 400 zeros after the point give 0.
    // "5e" reads as 5, since from_chars stops before an exponent with no digits.
    const std::vector<Row> rows = {
        // Plain numbers.
        {"integer", u"300", 300.0},
        {"decimal", u"7.5", 7.5},
        {"leading point", u".5", 0.5},
        {"trailing point", u"5.", 5.0},
        {"plus sign", u"+5", 5.0},
        {"minus sign", u"-0.6", -0.6},
        {"minus zero", u"-0", -0.0},
        {"exponent", u"1e-07", 1e-7},
        {"capital exponent", u"1E3", 1000.0},
        {"overflow", u"1e999", infinity},
        {"negative overflow", u"-1e999", -infinity},
        {"overflow by digits", std::u16string(400, u'9'), infinity},
        {"underflow", u"1e-999", 0.0},
        {"underflow by zeros", u"0." + std::u16string(400, u'0') + u"1", 0.0},
        {"huge exponent digits", u"1e" + std::u16string(30, u'9'), infinity},
        {"long mantissa", u"0.1000000000000000055511151231257827", 0.1},

        // White space around the number.
        {"ASCII spaces", u" \t7.5 \n", 7.5},
        {"ideographic spaces", u"\u30007.5\u3000", 7.5},
        {"no-break and thin spaces", u"\u00a07.5\u2009", 7.5},

        // What a Chinese input method types in full-width mode.
        {"full-width digits", u"３００", 300.0},
        {"full-width point", u"７．５", 7.5},
        {"ideographic full stop", u"７。５", 7.5},
        {"full-width plus", u"＋５", 5.0},
        {"full-width minus", u"－５", -5.0},
        {"minus sign U+2212", u"−5", -5.0},
        {"full-width exponent", u"１ｅ３", 1000.0},

        // A unit after the number.
        {"yuan", u"300元", 300.0},
        {"space and km", u"500 km", 500.0},
        {"yuan per litre", u"7.5元/升", 7.5},
        {"unfinished exponent", u"5e", 5.0},
        {"emoji after", u"500🚗", 500.0},
        // The characters just past a run of ten digits are not digits: the
        // full-width colon after ９ and the Arabic percent sign after ٩.
        {"full-width colon after", u"5：", 5.0},
        {"Arabic percent sign after", u"7.5٪", 7.5},

        // Grouped thousands: the whole number, or NaN.
        {"grouped", u"1,234", 1234.0},
        {"grouped, full-width comma", u"1，234.5", 1234.5},
        {"grouped millions", u"12,345,678", 12345678.0},
        {"grouped, signed, with unit", u"-1,234元", -1234.0},
        {"short group", u"1,23", notANumber},
        {"long group", u"1,2345", notANumber},
        {"long lead", u"1234,567", notANumber},
        {"comma first", u",123", notANumber},
        {"decimal comma", u"7,5", notANumber},

        // Infinities and NaN by name.
        {"infinity sign", u"∞", infinity},
        {"minus infinity sign", u"-∞", -infinity},
        {"inf", u"inf", infinity},
        {"minus inf", u"-inf", -infinity},
        {"nan", u"nan", notANumber},
        {"invalid, as shown", u"无效", notANumber},

        // Not a number.
        {"empty", u"", notANumber},
        {"only spaces", u"  \u3000 ", notANumber},
        {"letters", u"abc", notANumber},
        {"unit first", u"元300", notANumber},
        {"sign alone", u"-", notANumber},
        {"point alone", u".", notANumber},
        {"exponent alone", u"e5", notANumber},
        {"two signs", u"--5", notANumber},
        {"mixed signs", u"+-5", notANumber},
        {"space after sign", u"- 5", notANumber},
        {"hexadecimal", u"0x10", notANumber},
        {"two points", u"1.2.3", notANumber},
        {"two numbers", u"5 5", notANumber},
        {"digit after unit", u"5元3", notANumber},
        {"full-width digit after unit", u"5元３", notANumber},
        {"Arabic-Indic digit after", u"5 \u0663", notANumber},
        {"last digit of a run after", u"5 \u0669", notANumber},
        {"mathematical digit after (surrogate pair)", u"5 \U0001D7D3", notANumber},
        {"emoji first", u"🚗500", notANumber},
        {"lone surrogates around",
         u"\xd800"
         u"5\xdc00",
         notANumber},
    };
    // CAPTURE puts the row's name in any failure report.
    for (const Row &row : rows) {
        CAPTURE(row.name);
        CHECK(bits(toNumber(row.text)) == bits(row.number));
    }
}

TEST_CASE("special values survive the round trip through their text")
{
    // Extremes: zero, the smallest subnormal, the largest subnormal (min minus denorm_min), the
    // smallest and largest normals, the double just above 1, both edges of the plain range, the
    // infinities, and both kinds of NaN.
    const double numbers[] = {
        0.0,
        limits::denorm_min(),
        limits::min() - limits::denorm_min(),
        limits::min(),
        limits::max(),
        limits::lowest(),
        1 + limits::epsilon(),
        9007199254740994.0,
        1e-6,
        std::nextafter(1e-6, 0.0),
        std::nextafter(1e15, 0.0),
        1e15,
        infinity,
        -infinity,
        notANumber,
        limits::signaling_NaN(),
    };
    for (double number : numbers) {
        CAPTURE(number);
        CHECK(bits(toNumber(fromNumber(number))) == bits(number));
        // Each number is negated too. fromNumber shows -0 as "0", which reads back as +0, hence
        // 0.0 is expected when -number is zero.
        CHECK(bits(toNumber(fromNumber(-number))) == bits(-number == 0 ? 0.0 : -number));
    }
}

TEST_CASE("a million random doubles survive the round trip")
{
    // A fixed seed gives the same million patterns on every run, so a failure can be repeated.
    std::mt19937_64 random(20261211);
    for (int i = 0; i < 1'000'000; ++i) {
        // Reinterpreting random 64-bit patterns, rather than drawing from a range, spreads the
        // numbers over the whole exponent span, with negatives, subnormals and NaN patterns
        // included.
        const double number = std::bit_cast<double>(std::uint64_t(random()));
        const std::u16string text = fromNumber(number);
        const double back = toNumber(text);
        // A zero of either sign is expected back as +0, because "0" is the text for both.
        if (bits(back) != bits(number == 0 ? 0.0 : number)) {
            CAPTURE(text);
            // Stops at the first mismatch so that one fault does not report up to a million
            // failures; the text shown is captured with it.
            FAIL_CHECK("read back as " << fromNumber(back));
            break;
        }
    }
}
