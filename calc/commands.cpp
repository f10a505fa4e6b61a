#include "commands.h"

#include "boxes.h"
#include "numbertext.h"

namespace commands {

namespace {

double readNumber(const Boxes &boxes, Box box)
{
    return numbertext::toNumber(boxes.text(box));
}

void showNumber(Boxes &boxes, Box box, double value)
{
    boxes.setText(box, numbertext::fromNumber(value));
}

} // namespace

void calculate(Boxes &boxes)
{
    const double money = readNumber(boxes, Box::编辑框3);
    const double distance = readNumber(boxes, Box::编辑框4);
    showNumber(boxes, Box::编辑框6, money / distance);
    // The consumption is worked out from the cost per km as it is shown, and
    // the price is read only after that.
    const double costPerKm = readNumber(boxes, Box::编辑框6);
    const double per100 = costPerKm * 100.0;
    const double price = readNumber(boxes, Box::编辑框2);
    showNumber(boxes, Box::编辑框5, per100 / price);
}

void clear(Boxes &boxes)
{
    for (Box box : {Box::编辑框2, Box::编辑框3, Box::编辑框4, Box::编辑框5, Box::编辑框6})
        boxes.setText(box, {});
}

} // namespace commands
