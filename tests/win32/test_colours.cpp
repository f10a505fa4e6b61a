// The Windows program's choice of colours for its results, for schemes Wine
// cannot show (it reports high contrast off whatever is set). Contrast
// ratios worked out by hand from WCAG 2's formulas.
#include "colours.h"
#include "testing.h"

#include <string>
#include <vector>

// Outside high contrast, red is kept where it reaches 4.0:1 against the background, and gives way
// to the scheme's second colour at 2.7:1 or less. In high contrast, that second colour is used
// whatever the background.
TEST_CASE("the results stay red only where red stands out from the boxes")
{
    struct Row {
        std::string name;
        // Going by how the rows below are named and checked, this is built as {background,
        // fallback ink, high contrast}.
        colours::Scheme scheme;
        COLORREF ink;
    };
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    const std::vector<Row> rows = {
        {"default: red on white (4.0:1)", {white, black, false}, colours::red},
        {"dark: red on black (5.3:1)", {black, white, false}, colours::red},
        {"navy background (4.0:1)", {RGB(0, 0, 128), white, false}, colours::red},
        {"red background (1:1)", {RGB(255, 0, 0), black, false}, black},
        {"dark red background (2.7:1)", {RGB(128, 0, 0), white, false}, white},
        {"grey background (1.7:1)", {RGB(92, 92, 92), white, false}, white},
        {"high contrast, black", {black, white, true}, white},
        {"high contrast, white", {white, black, true}, black},
        {"high contrast, custom", {RGB(0, 0, 64), RGB(255, 255, 0), true}, RGB(255, 255, 0)},
    };
    for (const Row &row : rows) {
        // Names the row in any failure report, since every row shares the one CHECK.
        CAPTURE(row.name);
        CHECK(colours::resultInk(row.scheme) == row.ink);
    }
}

TEST_CASE("contrast ratios are WCAG's")
{
    // White's luminance is 1 and black's is 0, so (1 + 0.05) / (0 + 0.05) = 21. The darker colour
    // comes first here and the lighter one in the red-on-black check, so argument order does not
    // matter.
    CHECK(colours::contrast(RGB(0, 0, 0), RGB(255, 255, 255)) == doctest::Approx(21.0));
    // Pure red's luminance is 0.2126. That gives 1.05 / 0.2626 ≈ 3.998 against white, and 0.2626 /
    // 0.05 ≈ 5.252 against black.
    CHECK(colours::contrast(RGB(255, 0, 0), RGB(255, 255, 255)) ==
          doctest::Approx(3.998).epsilon(0.001));
    CHECK(colours::contrast(RGB(255, 0, 0), RGB(0, 0, 0)) == doctest::Approx(5.252).epsilon(0.001));
    // 119/255 ≈ 0.467 linearises to ((0.467 + 0.055) / 1.055)^2.4 ≈ 0.1845, so 1.05 / 0.2345 ≈
    // 4.478.
    CHECK(colours::contrast(RGB(119, 119, 119), RGB(255, 255, 255)) ==
          doctest::Approx(4.478).epsilon(0.001));
}
