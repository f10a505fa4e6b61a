#pragma once

#include <string>
#include <string_view>

// The edit boxes the commands work on, by the names they have in the window.
enum class Box {
    编辑框2, // fuel price, 元/升 (input)
    编辑框3, // money paid for the second fill-up, 元 (input)
    编辑框4, // distance driven, 公里 (input)
    编辑框5, // litres per 100 km (result)
    编辑框6, // cost per km, 元/公里 (result)
};

// What a front end gives the commands: the whole text of a box, read and
// written. A read right after a write returns exactly the text written.
class Boxes {
public:
    virtual std::u16string text(Box box) const = 0;
    virtual void setText(Box box, std::u16string_view text) = 0;

protected:
    ~Boxes() = default;
};
