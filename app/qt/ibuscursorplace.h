#pragma once

#include <QObject>

// Puts IBus's candidate list under the box at any scale, with a Qt older
// than 6.5.
//
// Such a Qt tells IBus where the text cursor is in device-independent pixels
// (QT_SCALE_FACTOR, or a screen's scale), and IBus places its candidate list
// in the screen's own pixels: at 2x the list showed at half the distance
// from the screen's corner, over the window's title or off it altogether.
// Watching the boxes, this answers the cursor rectangle so that what Qt
// passes on comes out in the screen's pixels.
class IBusCursorPlace : public QObject {
    Q_OBJECT

public:
    explicit IBusCursorPlace(QObject *parent = nullptr);

    // Whether this Qt, with the input method it uses, needs this.
    static bool needed();

    void watch(QObject *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
