#pragma once

#include <QObject>
#include <QPointer>

// Makes a composition the input method cancelled stay cancelled.
//
// Esc while composing (typing pinyin, say) makes the input method take its
// composition back: the box gets an empty composition and nothing committed.
// Qt's IBus support keeps the cancelled text all the same and commits it into
// the box when the focus next moves, so that "7.5" would become "7.5阿" when
// the user clicks Calculate. Watching the boxes, this resets the input method
// when a composition ends with nothing committed, and Qt forgets the text.
class CancelledComposition : public QObject {
    Q_OBJECT

public:
    explicit CancelledComposition(QObject *parent = nullptr);

    void watch(QObject *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> composing;
};
