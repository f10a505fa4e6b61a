// The core as the web page reaches it: a few C functions exported from the
// WebAssembly module, and the page's boxes imported as four functions. Texts
// cross as UTF-16 in the module's memory, as the page's boxes hold them.

#include "boxes.h"
#include "commands.h"
#include "roundedfigure.h"

#include <cstddef>
#include <string>
#include <string_view>

#define FUELCALC_IMPORT(name) __attribute__((import_module("page"), import_name(name)))
#define FUELCALC_EXPORT(name) extern "C" __attribute__((export_name(name)))

// What the page gives the module.
extern "C" {
// Copies up to `capacity` UTF-16 units of the box's text to `text` and
// returns the text's whole length, so that a longer text can be asked for
// again with room for it.
FUELCALC_IMPORT("boxText")
std::size_t pageBoxText(int box, char16_t *text, std::size_t capacity);
// Replaces the box's text.
FUELCALC_IMPORT("setBoxText")
void pageSetBoxText(int box, const char16_t *text, std::size_t length);
// Whether the text fits the box's inner width in the box's own font.
FUELCALC_IMPORT("fits")
int pageFits(int box, const char16_t *text, std::size_t length);
// Shows a result box's figure rounded to what fits.
FUELCALC_IMPORT("showRounded")
void pageShowRounded(int box, const char16_t *text, std::size_t length);
}

namespace {

// The page's five boxes, numbered in the order of Box.
class PageBoxes final : public Boxes {
public:
    std::u16string text(Box box) const override
    {
        std::u16string text(32, u'\0');
        for (;;) {
            const std::size_t length = pageBoxText(int(box), text.data(), text.size());
            if (length <= text.size()) {
                text.resize(length);
                return text;
            }
            text.resize(length);
        }
    }

    void setText(Box box, std::u16string_view text) override
    {
        pageSetBoxText(int(box), text.data(), text.size());
    }
};

} // namespace

FUELCALC_EXPORT("calculate") void calculate()
{
    PageBoxes boxes;
    commands::calculate(boxes);
}

FUELCALC_EXPORT("clear") void clear()
{
    PageBoxes boxes;
    commands::clear(boxes);
}

// Shows the figure in result box `box` rounded to its width, as a spreadsheet
// cell does; the box keeps the exact text.
FUELCALC_EXPORT("showRounded") void showRounded(int box)
{
    const std::u16string figure = PageBoxes().text(Box(box));
    const std::u16string shown =
        roundedfigure::roundedToFit(figure, [box](std::u16string_view candidate) {
            return pageFits(box, candidate.data(), candidate.size()) != 0;
        });
    pageShowRounded(box, shown.data(), shown.size());
}
