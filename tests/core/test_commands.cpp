/*
 * Checks the two button commands against a five-box fake that records every read and write. It
 * covers the figures Calculate writes for typical and degenerate inputs, the exact order of its
 * reads and writes, and that its second result comes from the box texts as they stand right after
 * its first write. It also checks that Clear writes every box in turn and reads none. Each test
 * case and each row builds a fresh fake, so no text or log carries over between them.
 */
#include "boxes.h"
#include "commands.h"
#include "testing.h"

#include <functional>
#include <map>
#include <vector>

namespace {

// Five boxes in memory that log every read and write, in order, and can run
// a hook the moment a box is written (as a window's text-changed signal would).
class FakeBoxes : public Boxes {
public:
    // The constructor fills all five keys, so the at() in text() finds an entry for every Box the
    // commands touch.
    std::map<Box, std::u16string> texts;
    // One entry per call, "read X" or "write X", in call order; tests compare the whole vector, so
    // an extra or missing read fails them.
    std::vector<std::string> log;
    // Runs after the new text is stored, so a hook can change this box or any other before the
    // command's next read.
    std::function<void(Box)> afterWrite;

    FakeBoxes(std::u16string price, std::u16string money, std::u16string distance)
        : texts{{Box::编辑框2, std::move(price)},
                {Box::编辑框3, std::move(money)},
                {Box::编辑框4, std::move(distance)},
                {Box::编辑框5, u""},
                {Box::编辑框6, u""}}
    {
    }

    // text() is const in the Boxes interface, so logging needs the cast; it works here because
    // each FakeBoxes in these tests is created non-const.
    std::u16string text(Box box) const override
    {
        const_cast<FakeBoxes *>(this)->log.push_back("read " + name(box));
        return texts.at(box);
    }

    void setText(Box box, std::u16string_view text) override
    {
        log.push_back("write " + name(box));
        // Stored before the hook runs, so the hook sees the new text, and whatever it leaves is
        // what the next read returns.
        texts[box] = std::u16string(text);
        if (afterWrite)
            afterWrite(box);
    }

    // Names for the log entries; "?" only for a value outside the five enumerators.
    static std::string name(Box box)
    {
        switch (box) {
        case Box::编辑框2:
            return "编辑框2";
        case Box::编辑框3:
            return "编辑框3";
        case Box::编辑框4:
            return "编辑框4";
        case Box::编辑框5:
            return "编辑框5";
        case Box::编辑框6:
            return "编辑框6";
        }
        return "?";
    }
};

} // namespace

TEST_CASE("Calculate shows the cost per km and the litres per 100 km")
{
    struct Row {
        std::string name;
        std::u16string price, money, distance;
        std::u16string per100, perKm;
    };
    // Each row gives the typed inputs and the exact result texts. Distance 0: 300 ÷ 0 is ∞, and ∞
    // × 100 ÷ 7.5 stays ∞. Price 0: 0.6 × 100 ÷ 0 is ∞. Money and distance 0: 0 ÷ 0 is NaN, shown
    // as 无效, and NaN carries into the second result. A distance of -0 gives -∞ for both.
    const std::vector<Row> rows = {
        {"full-to-full", u"7.5", u"300", u"500", u"8", u"0.6"},
        {"units and full-width", u"７．５元", u"３００元", u"500 km", u"8", u"0.6"},
        {"a third", u"7.5", u"300", u"900", u"4.444444444444444", u"0.3333333333333333"},
        {"rounding carried", u"7.89", u"100", u"3", u"422.47570764681035", u"33.333333333333336"},
        // x87 arithmetic would give 10.01001001001001 here.
        {"double precision, not extended", u"6.66", u"2", u"3", u"10.010010010010008",
         u"0.6666666666666666"},
        {"long figures", u"8.12", u"350.5", u"612.3", u"7.04965288756196", u"0.5724318144700311"},
        {"distance 0", u"7.5", u"300", u"0", u"∞", u"∞"},
        {"price 0", u"0", u"300", u"500", u"∞", u"0.6"},
        {"money and distance 0", u"7.5", u"0", u"0", u"无效", u"无效"},
        {"negative money", u"7.5", u"-300", u"500", u"-8", u"-0.6"},
        {"negative zero distance", u"7.5", u"300", u"-0", u"-∞", u"-∞"},
        {"empty boxes", u"", u"", u"", u"无效", u"无效"},
        {"letters", u"abc", u"x", u"y", u"无效", u"无效"},
        {"plain decimal, not exponent", u"10", u"1", u"2000", u"0.005", u"0.0005"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        FakeBoxes boxes(row.price, row.money, row.distance);
        commands::calculate(boxes);
        CHECK(boxes.texts[Box::编辑框5] == row.per100);
        CHECK(boxes.texts[Box::编辑框6] == row.perKm);
        // The inputs are left as typed.
        CHECK(boxes.texts[Box::编辑框2] == row.price);
        CHECK(boxes.texts[Box::编辑框3] == row.money);
        CHECK(boxes.texts[Box::编辑框4] == row.distance);
    }
}

TEST_CASE("Calculate reads and writes the boxes in its order of steps")
{
    FakeBoxes boxes(u"7.5", u"300", u"500");
    // Stale results are put in first, so the check shows both get overwritten and that "abc" is
    // never used as the cost: 编辑框6 is read only after it is written.
    boxes.texts[Box::编辑框5] = u"99";
    boxes.texts[Box::编辑框6] = u"abc";
    commands::calculate(boxes);
    const std::vector<std::string> steps = {"read 编辑框3", "read 编辑框4", "write 编辑框6",
                                            "read 编辑框6", "read 编辑框2", "write 编辑框5"};
    CHECK(boxes.log == steps);
    CHECK(boxes.texts[Box::编辑框5] == u"8");
    CHECK(boxes.texts[Box::编辑框6] == u"0.6");
}

// Whatever sits in 编辑框6 and 编辑框2 once the cost per km is written is what
// the consumption comes from: its text, and the price read after it.
TEST_CASE("the consumption comes from the shown cost per km and the price read after it")
{
    struct Row {
        std::string name;
        std::u16string perKmReplacedBy, priceReplacedBy;
        std::u16string per100;
    };
    const std::vector<Row> rows = {
        {"cost per km changed once shown", u"0.5", u"", u"6.666666666666667"}, // 0.5 × 100 ÷ 7.5
        {"price changed once cost shown", u"", u"10", u"6"},                   // 0.6 × 100 ÷ 10
        {"both changed", u"0.25", u"5", u"5"},                                 // 0.25 × 100 ÷ 5
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        FakeBoxes boxes(u"7.5", u"300", u"500");
        // The hook fires between the write of 编辑框6 and calculate's read of it, standing in for
        // anything that changes boxes at that moment. An empty replacement leaves that box as it
        // was.
        boxes.afterWrite = [&](Box box) {
            if (box != Box::编辑框6)
                return;
            if (!row.perKmReplacedBy.empty())
                boxes.texts[Box::编辑框6] = row.perKmReplacedBy;
            if (!row.priceReplacedBy.empty())
                boxes.texts[Box::编辑框2] = row.priceReplacedBy;
        };
        commands::calculate(boxes);
        CHECK(boxes.texts[Box::编辑框5] == row.per100);
    }
}

TEST_CASE("Clear empties the five boxes in order and reads none")
{
    // The odd input texts do not matter, because Clear reads no box.
    FakeBoxes boxes(u"7.5", u"b元", u"１");
    boxes.texts[Box::编辑框5] = u"x";
    boxes.texts[Box::编辑框6] = u"∞";
    commands::clear(boxes);
    const std::vector<std::string> steps = {"write 编辑框2", "write 编辑框3", "write 编辑框4",
                                            "write 编辑框5", "write 编辑框6"};
    CHECK(boxes.log == steps);
    for (const auto &[box, text] : boxes.texts)
        CHECK(text.empty());

    // Empty text reads as NaN, so NaN ÷ NaN gives NaN for the cost and then for the consumption.
    SUBCASE("and Calculate right after reads three empty boxes")
    {
        commands::calculate(boxes);
        CHECK(boxes.texts[Box::编辑框5] == u"无效");
        CHECK(boxes.texts[Box::编辑框6] == u"无效");
    }
}
