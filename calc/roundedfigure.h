#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a result box shows of its figure while the user is not editing it:
// the box keeps the exact figure as its text (it is what Calculate reads back,
// what is copied and what a screen reader reads), and shows it rounded to the
// digits that fit, as a spreadsheet cell does.
namespace roundedfigure {

// Whether a text fits the box, measured by the front end in the box's own
// font against its inner width.
using Fits = std::function<bool(std::u16string_view)>;

// The text to show for `figure`, a box's whole text:
//
// 1. A text that is not a figure in the form the calculator writes (an
//    optional '-', ASCII digits with an optional '.', an optional exponent
//    such as "e-07"), such as "∞", "-∞", "无效" or anything typed, is shown
//    as it is.
// 2. A figure that fits is shown as it is.
// 3. Otherwise the figure is rounded to p significant digits, half away from
//    zero, for p from its own count of digits down to 1; the decimal text
//    is rounded, not the binary double, so the figure rounds as it reads.
//    At each p the plain decimal form is tried first ("0.67", "444", "100"),
//    then the short exponent form ("1.2e5", "-3e-7"); the first that fits is
//    shown. The plain form is only tried while it keeps every digit of the
//    whole part: 123456.7 never shows as "123000", while 99999.7, rounded at
//    its units, shows as "100000". Trailing zeros after the
//    point, and a point left with no digits after it, are dropped: 9.996
//    rounds to "10", not "10.0".
// 4. When not even one digit fits, the box shows as many '#' as fit (at least
//    one), as a spreadsheet does for a number too wide for its cell.
std::u16string roundedToFit(std::u16string_view figure, const Fits &fits);

} // namespace roundedfigure
