#pragma once

class Boxes;

// The two button commands. Each works only through the texts of the boxes
// and keeps nothing between runs.
namespace commands {

// Cost per km = money ÷ distance, shown in 编辑框6; then litres per 100 km =
// (the cost per km as shown) × 100 ÷ price, shown in 编辑框5. Whatever the
// boxes hold, both results are written: a figure, ∞ or 无效.
void calculate(Boxes &boxes);

// Empties the three input boxes and the two result boxes, in that order.
void clear(Boxes &boxes);

} // namespace commands
