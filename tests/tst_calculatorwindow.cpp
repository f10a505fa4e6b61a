#include "calculatorwindow.h"
#include "resultbox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <climits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString instructions = QStringLiteral(
    "说明：油箱接近空箱时到一个好的加油站加满油，此时公里数清零（或记下此时的公里数），"
    "然后正常行驶，待行驶一定公里数后，到原加油站原枪再次加满燃油，记下现在的公里数。");

const QStringList inputBoxes = {u"编辑框2"_s, u"编辑框3"_s, u"编辑框4"_s};
const QStringList resultBoxes = {u"编辑框5"_s, u"编辑框6"_s};
const QStringList focusChain = {u"编辑框2"_s, u"编辑框3"_s, u"编辑框4"_s, u"按钮1"_s,
                                u"按钮2"_s,   u"编辑框5"_s, u"编辑框6"_s, u"编辑框1"_s};

QString textOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *button = qobject_cast<const QPushButton *>(w))
        return button->text();
    if (auto *group = qobject_cast<const QGroupBox *>(w))
        return group->title();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->toPlainText();
    return {};
}

// Types as a user would: ASCII through key clicks, everything else committed
// the way a Chinese input method commits it.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(c);
            QApplication::sendEvent(widget, &commit);
        }
    }
}

} // namespace

class TestCalculatorWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<CalculatorWindow> window;

    template <typename T = QWidget> T *control(const QString &name) const
    {
        auto *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit *box(const QString &name) const { return control<QLineEdit>(name); }

    // Types into a box as a user would: focus it, select all, type.
    void type(const QString &name, const QString &text)
    {
        QLineEdit *edit = box(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeInto(edit, text);
    }

    // A measurement typed into the three input boxes.
    void typeInputs(const QString &price, const QString &money, const QString &distance)
    {
        type(u"编辑框2"_s, price);
        type(u"编辑框3"_s, money);
        type(u"编辑框4"_s, distance);
    }

    void clickCalculate() { QTest::mouseClick(control(u"按钮1"_s), Qt::LeftButton); }
    void clickClear() { QTest::mouseClick(control(u"按钮2"_s), Qt::LeftButton); }

private slots:
    void init();
    void cleanup() { window.reset(); }

    void controls_data();
    void controls();
    void windowSettings();
    void boxSettings_data();
    void boxSettings();
    void resultFonts();
    void resultsDrawRegularAndBold();
    void framesAreWholeAtEveryScale();
    void darkThemeSelectionsStayLegible();
    void captionsFitAtDesktopFontSizes_data();
    void captionsFitAtDesktopFontSizes();
    void everyCharacterHasAGlyph();
    void accessibleNames_data();
    void accessibleNames();
    void screenReadersSeeAWindowAndReadOnlyInstructions();
    void focusStartsOnPriceAndTabWalksTheBoxes();

    void calculate_data();
    void calculate();
    void calculateShowsTheStartOfALongFigure();
    void repeatedClicksGiveTheSameTexts_data();
    void repeatedClicksGiveTheSameTexts();
    void consumptionEqualsTheFormula_data();
    void consumptionEqualsTheFormula();
    void consumptionComesFromTheShownCostAndALaterPrice_data();
    void consumptionComesFromTheShownCostAndALaterPrice();
    void resultsDescribeTheWholeFigureWithItsUnit();
    void resultsShowTheFigureRoundedAndKeepItExact();
    void aFocusedResultShowsTheExactFigureFromItsStart();
    void aTypedResultIsShownAsTyped();

    void pastedJunk_data();
    void pastedJunk();

    void clearEmptiesTheFiveBoxes_data();
    void clearEmptiesTheFiveBoxes();
    void clearFromTheKeyboardKeepsTheFocus();
    void clearPressedByAScreenReaderKeepsTheFocus();

    void escapeClosesFromEveryControl_data();
    void escapeClosesFromEveryControl();
    void enterPressesOnlyAFocusedButton_data();
    void enterPressesOnlyAFocusedButton();
};

void TestCalculatorWindow::init()
{
    window = std::make_unique<CalculatorWindow>();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestCalculatorWindow::controls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    const QString main = u"CalculatorWindow"_s;
    const QString group = u"分组框1"_s;
    // clang-format off
    QTest::newRow("标签1") << "QLabel" << main << QRect(24, 8, 80, 24) << "油价(元/升)";
    QTest::newRow("编辑框2") << "QLineEdit" << main << QRect(112, 8, 80, 24) << "";
    QTest::newRow("标签2") << "QLabel" << main << QRect(8, 40, 112, 24) << "加了多少钱油(元)";
    QTest::newRow("编辑框3") << "QLineEdit" << main << QRect(112, 40, 80, 24) << "";
    QTest::newRow("标签3") << "QLabel" << main << QRect(24, 72, 96, 24) << "行驶里程(公里)";
    QTest::newRow("编辑框4") << "QLineEdit" << main << QRect(112, 72, 80, 24) << "";
    QTest::newRow("按钮1") << "QPushButton" << main << QRect(232, 24, 152, 64) << "计算";
    QTest::newRow("按钮2") << "QPushButton" << main << QRect(408, 24, 72, 64) << "清空重算";
    QTest::newRow("编辑框1") << "QPlainTextEdit" << main << QRect(16, 112, 184, 104) << instructions;
    QTest::newRow("分组框1") << "QGroupBox" << main << QRect(216, 112, 240, 104) << "计算结果";
    QTest::newRow("标签5") << "QLabel" << group << QRect(8, 24, 80, 17) << "百公里油耗";
    QTest::newRow("编辑框5") << "QLineEdit" << group << QRect(80, 16, 64, 32) << "";
    QTest::newRow("标签6") << "QLabel" << group << QRect(160, 24, 80, 24) << "升/百公里";
    QTest::newRow("标签4") << "QLabel" << group << QRect(8, 64, 80, 24) << "每公里耗费";
    QTest::newRow("编辑框6") << "QLineEdit" << group << QRect(80, 56, 64, 32) << "";
    QTest::newRow("标签7") << "QLabel" << group << QRect(160, 64, 72, 16) << "元/公里";
    // clang-format on
}

void TestCalculatorWindow::controls()
{
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    const QWidget *w = control(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY2(w->inherits(qPrintable(kind)), w->metaObject()->className());
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(textOf(w), text);
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());

    // Edit boxes and buttons are tab stops; labels and the group box are not.
    const bool takesFocus = kind != u"QLabel" && kind != u"QGroupBox";
    QCOMPARE(w->focusPolicy() == Qt::StrongFocus, takesFocus);
    if (!takesFocus)
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
}

void TestCalculatorWindow::windowSettings()
{
    QCOMPARE(window->windowTitle(), u"百公里耗油计算器"_s);
    QCOMPARE(window->size(), QSize(492, 219));
    QCOMPARE(window->minimumSize(), QSize(492, 219));
    QCOMPARE(window->maximumSize(), QSize(492, 219));

    const Qt::WindowFlags flags = window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!flags.testFlag(Qt::Tool)); // so it is in the taskbar

    QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    const QImage icon = window->windowIcon().pixmap(32, 32).toImage();
    QVERIFY(icon.hasAlphaChannel());

    for (auto *button : window->findChildren<QPushButton *>()) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

void TestCalculatorWindow::boxSettings_data()
{
    QTest::addColumn<QColor>("textColour");
    for (const QString &name : inputBoxes)
        QTest::newRow(qPrintable(name)) << QColor(Qt::black);
    for (const QString &name : resultBoxes)
        QTest::newRow(qPrintable(name)) << QColor(255, 0, 0);
}

void TestCalculatorWindow::boxSettings()
{
    QFETCH(QColor, textColour);
    QLineEdit *edit = box(QString::fromUtf8(QTest::currentDataTag()));

    QCOMPARE(edit->alignment(), Qt::AlignCenter);
    QCOMPARE(edit->maxLength(), INT_MAX);
    QVERIFY(!edit->isReadOnly());
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text), textColour);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));

    // Any text may be typed: letters too, and more than QLineEdit's usual
    // 32767 characters.
    const QString longText = QString(40000, u'9') + u"abc元"_s;
    edit->setFocus();
    typeInto(edit, u"x元"_s);
    QCOMPARE(edit->text(), u"x元"_s);
    edit->setText(longText);
    QCOMPARE(edit->text(), longText);

    // A selection does not show while the window is inactive (moving the
    // focus inside the window clears it): it looks like unselected text.
    const QPalette palette = edit->palette();
    const QColor base = palette.color(QPalette::Inactive, QPalette::Base);
    const QColor highlight = palette.color(QPalette::Inactive, QPalette::Highlight);
    QVERIFY(highlight.alpha() == 0 || highlight == base);
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::HighlightedText), textColour);
}

void TestCalculatorWindow::resultFonts()
{
    const QFont per100 = box(u"编辑框5"_s)->font();
    const QFont perKm = box(u"编辑框6"_s)->font();
    QCOMPARE(per100.pixelSize(), 29);
    QCOMPARE(perKm.pixelSize(), 29);
    QCOMPARE(per100.weight(), QFont::Normal);
    QCOMPARE(perKm.weight(), QFont::Bold);
    QCOMPARE(per100.family(), QApplication::font().family());

    // Each result box is framed by a single flat black line on white.
    for (const QString &name : resultBoxes) {
        const QImage image = box(name)->grab().toImage();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint edge : {QPoint(0, 0), QPoint(right, bottom / 2),
                                  QPoint(right / 2, bottom), QPoint(0, bottom / 2)})
            QCOMPARE(image.pixelColor(edge), QColor(Qt::black));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(right - 1, bottom - 1), QColor(Qt::white));
    }

    // The input boxes keep the toolkit's font and native frame.
    for (const QString &name : inputBoxes) {
        QCOMPARE(box(name)->font(), QApplication::font());
        QVERIFY(box(name)->hasFrame());
        QVERIFY(box(name)->styleSheet().isEmpty());
    }

    auto *instructionsBox = control<QPlainTextEdit>(u"编辑框1"_s);
    QVERIFY(instructionsBox->isReadOnly());
    QCOMPARE(instructionsBox->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(instructionsBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(instructionsBox->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(instructionsBox->tabChangesFocus());
    QVERIFY(!instructionsBox->verticalScrollBar()->isVisible());
}

// 编辑框6 draws bold and 编辑框5 regular, in whatever font the locale picks
// (under zh_CN fontconfig takes a Chinese font for the digits too): the same
// figures in both boxes leave clearly more red ink in 编辑框6.
void TestCalculatorWindow::resultsDrawRegularAndBold()
{
    auto redInk = [this](const QString &name) {
        QLineEdit *edit = box(name);
        edit->setText(u"88"_s);
        const QImage image = edit->grab().toImage();
        int ink = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x) {
                const QColor c = image.pixelColor(x, y);
                ink += c.red() > 200 && c.green() < 160 && c.blue() < 160;
            }
        return ink;
    };
    control(u"按钮1"_s)->setFocus(); // no cursor in either box
    const int regular = redInk(u"编辑框5"_s);
    const int bold = redInk(u"编辑框6"_s);
    QVERIFY2(regular > 100, qPrintable(QString::number(regular)));
    QVERIFY2(bold * 10 > regular * 12,
             qPrintable(QStringLiteral("bold %1, regular %2 red pixels").arg(bold).arg(regular)));
}

// Every frame shows its four sides at the scale the test runs at (CTest runs
// it at 1, 1.25, 1.5 and 2, what 96-, 120-, 144- and 192-dpi screens get):
// at fractional scales an edge can fall between device pixels and vanish,
// or smear over two. Read from the window as it was drawn for the screen.
void TestCalculatorWindow::framesAreWholeAtEveryScale()
{
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    control(u"按钮1"_s)->setFocus(); // no focus frame on a box
    QTest::qWait(50);
    const QImage shot = window->grab().toImage();
    const qreal s = shot.devicePixelRatio();
    QCOMPARE(s, QGuiApplication::primaryScreen()->devicePixelRatio());
    const auto gray = [&shot](int x, int y) { return qGray(shot.pixel(x, y)); };
    // A rectangle of the window in device pixels, its last row and column in.
    const auto device = [s](QRect r) {
        return QRect(QPoint(qRound(r.left() * s), qRound(r.top() * s)),
                     QPoint(qRound((r.right() + 1) * s) - 1, qRound((r.bottom() + 1) * s) - 1));
    };
    const auto inWindow = [this](const QWidget *w, QRect r) {
        return r.translated(w->mapTo(window.get(), QPoint(0, 0)));
    };

    // A drawn line on each side of r: within three pixels of the edge (of
    // topDepth at the top), a pixel clearly darker than both the window's
    // background and a box's white.
    const int background = std::min(qGray(window->palette().color(QPalette::Window).rgb()),
                                    qGray(window->palette().color(QPalette::Base).rgb()));
    const auto expectSides = [&](const QString &name, QRect r, int topDepth = 3) {
        const int depth = qCeil(3 * s);
        // Half-way down the sides; near the right end of the top and bottom,
        // clear of the title and of the result boxes over the group's top.
        const int y = r.center().y();
        const int x = r.right() - qRound(8 * s);
        struct Side {
            const char *name;
            QPoint outer, inward;
        };
        for (const Side &side :
             {Side{"left", {r.left(), y}, {1, 0}}, Side{"right", {r.right(), y}, {-1, 0}},
              Side{"top", {x, r.top()}, {0, 1}}, Side{"bottom", {x, r.bottom()}, {0, -1}}}) {
            int darkest = 255;
            const int sideDepth = side.inward.y() > 0 ? qCeil(topDepth * s) : depth;
            for (int i = 0; i < sideDepth; ++i) {
                const QPoint p = side.outer + side.inward * i;
                darkest = std::min(darkest, gray(p.x(), p.y()));
            }
            QVERIFY2(darkest <= background - 12,
                     qPrintable(QStringLiteral("%1: no %2 edge at scale %3 (darkest grey %4)")
                                    .arg(name, side.name)
                                    .arg(s)
                                    .arg(darkest)));
        }
    };

    for (const QString &name : inputBoxes + QStringList{u"编辑框1"_s})
        expectSides(name, device(inWindow(control(name), control(name)->rect())));

    // The group's frame runs just outside its contents; its top edge lies
    // somewhere below the title, whose height depends on the face, down to
    // the contents' first rows.
    auto *group = control<QGroupBox>(u"分组框1"_s);
    const QRect contents = group->contentsRect();
    expectSides(u"分组框1"_s,
                device(inWindow(group, QRect(QPoint(contents.left() - 3, 0),
                                             contents.bottomRight() + QPoint(3, 3)))),
                contents.top() + 3);

    // The results' flat line: one crisp black line of whole device pixels,
    // white right inside it.
    const int line = std::max(1, int(s));
    for (const QString &name : resultBoxes) {
        const QRect r = device(inWindow(box(name), box(name)->rect()));
        const QPoint c = r.center();
        struct Side {
            const char *name;
            QPoint outer, inward;
        };
        for (const Side &side :
             {Side{"left", {r.left(), c.y()}, {1, 0}}, Side{"right", {r.right(), c.y()}, {-1, 0}},
              Side{"top", {c.x(), r.top()}, {0, 1}},
              Side{"bottom", {c.x(), r.bottom()}, {0, -1}}}) {
            QStringList seen;
            for (int i = 0; i <= line; ++i)
                seen << QColor(shot.pixel(side.outer + side.inward * i)).name();
            const QStringList expected =
                QStringList(line, u"#000000"_s) + QStringList{u"#ffffff"_s};
            QVERIFY2(seen == expected, qPrintable(QStringLiteral("%1, %2 side at scale %3: %4")
                                                      .arg(name, side.name)
                                                      .arg(s)
                                                      .arg(seen.join(u' '))));
        }
    }
}

// Under a dark desktop palette the input boxes follow it, and a selection in
// an inactive window looks like the unselected text of that palette; the
// result boxes stay red on white.
void TestCalculatorWindow::darkThemeSelectionsStayLegible()
{
    const QPalette original = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::HighlightedText, QColor(Qt::black));
    QApplication::setPalette(dark);
    window = std::make_unique<CalculatorWindow>();

    for (const QString &name : inputBoxes) {
        const QPalette p = box(name)->palette();
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Text), QColor(0xee, 0xee, 0xee));
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight), QColor(0x1e, 0x1e, 0x1e));
        QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText), QColor(0xee, 0xee, 0xee));
    }
    for (const QString &name : resultBoxes) {
        const QPalette p = box(name)->palette();
        QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText), QColor(255, 0, 0));
        const QImage image = box(name)->grab().toImage();
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    }
    QApplication::setPalette(original);
}

void TestCalculatorWindow::captionsFitAtDesktopFontSizes_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("resultPixels");
    // The design's pixels times s = max(1, font pixels ÷ 12), at 96 dpi.
    QTest::newRow("9 pt, Qt's default: the design as drawn") << 9.0 << QSize(492, 219) << 29;
    QTest::newRow("10 pt (KDE), s = 13.33 / 12") << 10.0 << QSize(547, 243) << 32;
    QTest::newRow("11 pt (GNOME), s = 14.67 / 12") << 11.0 << QSize(601, 268) << 35;
}

// At the desktop font sizes people use, every caption shows whole: each
// label's text fits in the width it shows before the control to its right,
// and the instructions fit their box without scrolling.
void TestCalculatorWindow::captionsFitAtDesktopFontSizes()
{
    QFETCH(double, points);
    QFETCH(QSize, size);
    QFETCH(int, resultPixels);
    const QFont original = QApplication::font();
    QFont desktop = original;
    desktop.setPointSizeF(points);
    QApplication::setFont(desktop);
    window = std::make_unique<CalculatorWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->logicalDpiY(), 96);

    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    for (const QString &name : resultBoxes)
        QCOMPARE(box(name)->font().pixelSize(), resultPixels);

    for (const QLabel *label : window->findChildren<QLabel *>()) {
        int shown = label->width();
        for (const QWidget *other :
             label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect g = other->geometry();
            if (!qobject_cast<const QLabel *>(other) && g.left() > label->x() &&
                g.top() < label->geometry().bottom() && g.bottom() > label->y())
                shown = std::min(shown, g.left() - label->x());
        }
        shown = std::min(shown, label->parentWidget()->width() - label->x());
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(needed <= shown, qPrintable(QStringLiteral("%1 needs %2 px, shows %3")
                                                 .arg(label->text())
                                                 .arg(needed)
                                                 .arg(shown)));
    }
    auto *instructionsBox = control<QPlainTextEdit>(u"编辑框1"_s);
    QCOMPARE(instructionsBox->verticalScrollBar()->maximum(), 0);

    window.reset();
    QApplication::setFont(original);
}

// A machine without a font for Chinese draws every caption as empty boxes.
// Each character of the title, the captions and the instructions is laid out
// in the font its widget draws with, font fallback included, and must come
// out as a real glyph, not glyph 0 (the missing-glyph box).
void TestCalculatorWindow::everyCharacterHasAGlyph()
{
    QList<QPair<QString, QFont>> texts = {{window->windowTitle(), QApplication::font()}};
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (!textOf(w).isEmpty())
            texts.append({textOf(w), w->font()});

    QString missing;
    for (const auto &[text, font] : std::as_const(texts)) {
        for (const QChar c : text) {
            QTextLayout layout(QString(c), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            const bool drawn =
                !runs.isEmpty() && std::all_of(runs.begin(), runs.end(), [](const QGlyphRun &run) {
                    const QList<quint32> glyphs = run.glyphIndexes();
                    return !glyphs.isEmpty() && !glyphs.contains(0);
                });
            if (!drawn && !missing.contains(c))
                missing += c;
        }
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(u"no glyph for these characters in the fonts here: "_s + missing));
}

void TestCalculatorWindow::accessibleNames_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("编辑框2") << "油价(元/升)";
    QTest::newRow("编辑框3") << "加了多少钱油(元)";
    QTest::newRow("编辑框4") << "行驶里程(公里)";
    QTest::newRow("编辑框5") << "百公里油耗";
    QTest::newRow("编辑框6") << "每公里耗费";
}

void TestCalculatorWindow::accessibleNames()
{
    QFETCH(QString, caption);
    QAccessibleInterface *face =
        QAccessible::queryAccessibleInterface(box(QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), caption);
}

void TestCalculatorWindow::screenReadersSeeAWindowAndReadOnlyInstructions()
{
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), u"百公里耗油计算器"_s);

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control(u"编辑框1"_s));
    QCOMPARE(face->text(QAccessible::Name), u"说明"_s);
    QVERIFY(face->state().readOnly);
    QVERIFY(!face->editableTextInterface());
    QAccessibleTextInterface *text = face->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), instructions);
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::CharBoundary, &start, &end), u"说"_s);
    QCOMPARE(end, 1);
}

void TestCalculatorWindow::focusStartsOnPriceAndTabWalksTheBoxes()
{
    QCOMPARE(QApplication::focusWidget(), box(u"编辑框2"_s));
    QStringList walked;
    for (qsizetype i = 0; i < focusChain.size(); ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, focusChain);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusChain.first());
}

void TestCalculatorWindow::calculate_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("typedPer100");
    QTest::addColumn<QString>("typedPerKm");
    QTest::addColumn<QString>("per100");
    QTest::addColumn<QString>("perKm");

    // clang-format off
    QTest::newRow("full-to-full") << "7.5" << "300" << "500" << "" << "" << "8" << "0.6";
    QTest::newRow("results typed over") << "7.5" << "300" << "500" << "99" << "abc" << "8" << "0.6";
    QTest::newRow("units and full-width") << "７．５元" << "３００元" << "500 km" << "" << "" << "8" << "0.6";
    QTest::newRow("distance 0") << "7.5" << "300" << "0" << "" << "" << "∞" << "∞";
    QTest::newRow("price 0") << "0" << "300" << "500" << "" << "" << "∞" << "0.6";
    QTest::newRow("money and distance 0") << "7.5" << "0" << "0" << "" << "" << "无效" << "无效";
    QTest::newRow("negative money") << "7.5" << "-300" << "500" << "" << "" << "-8" << "-0.6";
    QTest::newRow("negative distance 0") << "7.5" << "300" << "-0" << "" << "" << "-∞" << "-∞";
    QTest::newRow("empty boxes") << "" << "" << "" << "" << "" << "无效" << "无效";
    QTest::newRow("letters") << "abc" << "x" << "y" << "" << "" << "无效" << "无效";
    QTest::newRow("rounding carried") << "7.89" << "100" << "3" << "" << "" << "422.47570764681035" << "33.333333333333336";
    // clang-format on
}

void TestCalculatorWindow::calculate()
{
    QFETCH(QString, price);
    QFETCH(QString, money);
    QFETCH(QString, distance);
    QFETCH(QString, typedPer100);
    QFETCH(QString, typedPerKm);
    QFETCH(QString, per100);
    QFETCH(QString, perKm);

    typeInputs(price, money, distance);
    type(u"编辑框5"_s, typedPer100);
    type(u"编辑框6"_s, typedPerKm);

    clickCalculate();

    QCOMPARE(box(u"编辑框5"_s)->text(), per100);
    QCOMPARE(box(u"编辑框6"_s)->text(), perKm);
    // The inputs are left as typed, and the instructions as they were.
    QCOMPARE(box(u"编辑框2"_s)->text(), price);
    QCOMPARE(box(u"编辑框3"_s)->text(), money);
    QCOMPARE(box(u"编辑框4"_s)->text(), distance);
    QCOMPARE(textOf(control(u"编辑框1"_s)), instructions);
}

void TestCalculatorWindow::calculateShowsTheStartOfALongFigure()
{
    typeInputs(u"7.89"_s, u"100"_s, u"3"_s);
    clickCalculate();
    for (const QString &name : resultBoxes) {
        QCOMPARE(box(name)->cursorPosition(), 0);
        QVERIFY(box(name)->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <
                box(name)->width() / 2);
    }
}

void TestCalculatorWindow::repeatedClicksGiveTheSameTexts_data()
{
    QTest::addColumn<QStringList>("inputs"); // price, money, distance
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("per100");
    QTest::addColumn<QString>("perKm");
    QTest::newRow("twice") << QStringList{"8.12", "350.5", "612.3"} << 2 << "7.04965288756196"
                           << "0.5724318144700311";
    QTest::newRow("500 in a row") << QStringList{"7.89", "100", "3"} << 500 << "422.47570764681035"
                                  << "33.333333333333336";
}

void TestCalculatorWindow::repeatedClicksGiveTheSameTexts()
{
    QFETCH(QStringList, inputs);
    QFETCH(int, clicks);
    QFETCH(QString, per100);
    QFETCH(QString, perKm);
    typeInputs(inputs[0], inputs[1], inputs[2]);
    for (int i = 0; i < clicks; ++i) {
        clickCalculate();
        QCOMPARE(box(u"编辑框5"_s)->text(), per100);
        QCOMPARE(box(u"编辑框6"_s)->text(), perKm);
    }
    QCOMPARE(box(u"编辑框2"_s)->text(), inputs[0]);
}

void TestCalculatorWindow::consumptionEqualsTheFormula_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("per100");
    // The expected figures are (money ÷ distance) × 100 ÷ price in double
    // precision, worked out apart from this program.
    QTest::newRow("awkward quotient") << "7"
                                      << "300"
                                      << "700"
                                      << "6.122448979591836";
    QTest::newRow("tiny cost per km") << "8.3"
                                      << "1e-300"
                                      << "3e7"
                                      << "4.016064257028112e-307";
    QTest::newRow("long figures") << "7.123456789"
                                  << "123.456789"
                                  << "987.654321"
                                  << "1.7547660154822835";
}

// The cost per km goes through its text on the way to the consumption; the
// text reads back exactly, so the consumption is the formula's double.
void TestCalculatorWindow::consumptionEqualsTheFormula()
{
    QFETCH(QString, price);
    QFETCH(QString, money);
    QFETCH(QString, distance);
    QFETCH(QString, per100);
    typeInputs(price, money, distance);
    clickCalculate();
    QCOMPARE(box(u"编辑框5"_s)->text(), per100);
}

void TestCalculatorWindow::consumptionComesFromTheShownCostAndALaterPrice_data()
{
    QTest::addColumn<QString>("perKmReplacedBy");
    QTest::addColumn<QString>("priceReplacedBy");
    QTest::addColumn<QString>("per100");
    QTest::newRow("cost per km changed once shown") << "0.5"
                                                    << ""
                                                    << "6.666666666666667";
    QTest::newRow("price changed once cost shown") << ""
                                                   << "10"
                                                   << "6";
}

// The moment the cost per km is written, a hook changes what 编辑框6 or the
// price box holds. Only a consumption worked out from the text then in 编辑框6,
// with the price read after it, gives these figures from 7.5 / 300 / 500.
void TestCalculatorWindow::consumptionComesFromTheShownCostAndALaterPrice()
{
    QFETCH(QString, perKmReplacedBy);
    QFETCH(QString, priceReplacedBy);
    QFETCH(QString, per100);
    typeInputs(u"7.5"_s, u"300"_s, u"500"_s);
    QLineEdit *perKm = box(u"编辑框6"_s);
    connect(perKm, &QLineEdit::textChanged, this, [=, this](const QString &text) {
        if (text != u"0.6")
            return;
        if (!perKmReplacedBy.isEmpty())
            perKm->setText(perKmReplacedBy);
        if (!priceReplacedBy.isEmpty())
            box(u"编辑框2"_s)->setText(priceReplacedBy);
    });
    clickCalculate();
    QCOMPARE(box(u"编辑框5"_s)->text(), per100);
}

// The boxes are too narrow for a long figure: its tool tip and what a screen
// reader says give it whole, with its unit.
void TestCalculatorWindow::resultsDescribeTheWholeFigureWithItsUnit()
{
    typeInputs(u"7.5"_s, u"300"_s, u"900"_s);
    clickCalculate();
    QLineEdit *per100 = box(u"编辑框5"_s);
    QLineEdit *perKm = box(u"编辑框6"_s);
    QCOMPARE(perKm->toolTip(), u"0.3333333333333333 元/公里"_s);
    QCOMPARE(per100->toolTip(), u"4.444444444444444 升/百公里"_s);
    for (QLineEdit *result : {per100, perKm}) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(result);
        QCOMPARE(face->text(QAccessible::Description), result->toolTip());
    }
    clickClear();
    for (QLineEdit *result : {per100, perKm}) {
        QCOMPARE(result->toolTip(), QString());
        QCOMPARE(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Description),
                 QString());
    }
}

// A result box as QLineEdit itself draws `text` when the user has typed it:
// the figure a box should show, drawn in the box's own font and colours.
static QImage drawnByTheLineEdit(QLineEdit *edit, const QString &text)
{
    const QString kept = edit->text();
    const bool typed = edit->isModified();
    edit->setText(text);
    edit->setModified(true);
    const QImage image = edit->grab().toImage();
    edit->setText(kept);
    edit->setModified(typed);
    return image;
}

// 2 元 over 3 公里 at 7.5 元/升: the boxes are too narrow for the whole
// figures, and show them rounded to what fits, drawn as the box draws that
// text; their text stays exact for Calculate, copying and screen readers.
// In the tests' own faces three characters fit; each row of the face table
// names what fits in its face (FUELCALC_ROUNDED_FIGURES, 编辑框5's then
// 编辑框6's).
void TestCalculatorWindow::resultsShowTheFigureRoundedAndKeepItExact()
{
    const QByteArray named = qgetenv("FUELCALC_ROUNDED_FIGURES");
    const QStringList shown =
        named.isEmpty() ? QStringList{u"8.9"_s, u"0.7"_s} : QString::fromUtf8(named).split(u' ');
    QCOMPARE(shown.size(), 2);
    typeInputs(u"7.5"_s, u"2"_s, u"3"_s);
    clickCalculate();
    control(u"按钮1"_s)->setFocus();

    struct Result {
        QString name, exact, shown, unit;
    };
    for (const Result &r :
         {Result{u"编辑框5"_s, u"8.888888888888888"_s, shown[0], u"升/百公里"_s},
          Result{u"编辑框6"_s, u"0.6666666666666666"_s, shown[1], u"元/公里"_s}}) {
        auto *result = control<ResultBox>(r.name);
        QCOMPARE(result->text(), r.exact);
        QCOMPARE(result->shownText(), r.shown);
        QCOMPARE(result->grab().toImage(), drawnByTheLineEdit(result, r.shown));

        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(result);
        QCOMPARE(face->text(QAccessible::Value), r.exact);
        QCOMPARE(face->text(QAccessible::Description), r.exact + u' ' + r.unit);
        QCOMPARE(result->toolTip(), r.exact + u' ' + r.unit);

        result->setFocus();
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), r.exact);
    }

    // Calculate again reads back the exact cost per km, not what it shows:
    // 0.7 would give 9.333333333333334.
    clickCalculate();
    QCOMPARE(box(u"编辑框5"_s)->text(), u"8.888888888888888"_s);
}

// With the focus (Tab selects it all) a result box shows its exact text,
// from its first digit, as a spreadsheet's formula bar does.
void TestCalculatorWindow::aFocusedResultShowsTheExactFigureFromItsStart()
{
    typeInputs(u"7.5"_s, u"2"_s, u"3"_s);
    clickCalculate();
    ResultBox *perKm = control<ResultBox>(u"编辑框6"_s);
    const QImage rounded = perKm->grab().toImage();
    box(u"编辑框5"_s)->setFocus();

    QTest::keyClick(box(u"编辑框5"_s), Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), perKm);
    QCOMPARE(perKm->selectedText(), u"0.6666666666666666"_s);
    QCOMPARE(perKm->cursorPosition(), 0);
    QVERIFY(perKm->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < perKm->width() / 4);
    QVERIFY(perKm->grab().toImage() != rounded);
}

// Text the user typed into a result box is shown as typed, however long.
void TestCalculatorWindow::aTypedResultIsShownAsTyped()
{
    type(u"编辑框6"_s, u"0.6666666666666666"_s);
    control(u"按钮1"_s)->setFocus();
    ResultBox *perKm = control<ResultBox>(u"编辑框6"_s);
    QCOMPARE(perKm->shownText(), u"0.6666666666666666"_s);
    const QImage shown = perKm->grab().toImage();
    QVERIFY(shown != drawnByTheLineEdit(perKm, u"0.7"_s));
}

void TestCalculatorWindow::pastedJunk_data()
{
    QTest::addColumn<QStringList>("inputs"); // 编辑框2 … 编辑框6
    QTest::addColumn<QString>("per100");
    QTest::addColumn<QString>("perKm");

    const QString megabyte = QString(1 << 20, u'9');
    const QString loneSurrogates = QChar(0xd800) + u"5"_s + QChar(0xdc00);
    const QString withNul = u"300"_s + QChar(u'\0') + u"元"_s;
    const QString emoji = u"🚗500🚗"_s;
    // clang-format off
    QTest::newRow("1 MB price") << QStringList{megabyte, "300", "500", "", ""} << "0" << "0.6";
    QTest::newRow("1 MB of digits everywhere") << QStringList{megabyte, megabyte, megabyte, "", ""} << "无效" << "无效";
    QTest::newRow("1 MB unit") << QStringList{"7.5", u"300"_s + QString(1 << 20, u'元'), "500", "", ""} << "8" << "0.6";
    QTest::newRow("1 MB of letters") << QStringList{QString(1 << 20, u'x'), "300", "500", "", ""} << "无效" << "0.6";
    QTest::newRow("NUL inside") << QStringList{"7.5", withNul, "500", "", ""} << "8" << "0.6";
    QTest::newRow("lone surrogates") << QStringList{loneSurrogates, loneSurrogates, "500", "", ""} << "无效" << "无效";
    QTest::newRow("emoji") << QStringList{"7.5", "300", emoji, "", ""} << "无效" << "无效";
    QTest::newRow("junk in all five") << QStringList{emoji, withNul, loneSurrogates, megabyte, u"\u202e∞"_s} << "无效" << "无效";
    // clang-format on
}

// Whatever is pasted, Calculate finishes and shows a figure, ∞ or 无效, and
// the input boxes keep every character.
void TestCalculatorWindow::pastedJunk()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, per100);
    QFETCH(QString, perKm);
    const QStringList boxes = inputBoxes + resultBoxes;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        box(boxes[i])->setText(inputs[i]);

    clickCalculate();

    for (qsizetype i = 0; i < inputBoxes.size(); ++i)
        QVERIFY2(box(boxes[i])->text() == inputs[i], qPrintable(boxes[i]));
    QCOMPARE(box(u"编辑框5"_s)->text(), per100);
    QCOMPARE(box(u"编辑框6"_s)->text(), perKm);
}

void TestCalculatorWindow::clearEmptiesTheFiveBoxes_data()
{
    QTest::addColumn<QStringList>("typed"); // into 编辑框2 … 编辑框6
    QTest::addColumn<bool>("calculateFirst");
    QTest::newRow("after a calculation") << QStringList{"7.5", "300", "500", "", ""} << true;
    QTest::newRow("already empty") << QStringList{"", "", "", "", ""} << false;
    QTest::newRow("text in every box") << QStringList{"a", "b元", "１", "x", "∞"} << false;
}

void TestCalculatorWindow::clearEmptiesTheFiveBoxes()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, calculateFirst);
    const QStringList boxes = inputBoxes + resultBoxes;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        type(boxes[i], typed[i]);
    if (calculateFirst)
        clickCalculate();

    QStringList emptied;
    for (const QString &name : boxes)
        connect(box(name), &QLineEdit::textChanged, this, [&emptied, name] { emptied << name; });

    clickClear();

    for (const QString &name : boxes)
        QCOMPARE(box(name)->text(), QString());
    // In reading order, and only the boxes that held something changed.
    QStringList expected;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        if (!typed[i].isEmpty() || (calculateFirst && i >= inputBoxes.size()))
            expected << boxes[i];
    QCOMPARE(emptied, expected);
    QCOMPARE(textOf(control(u"编辑框1"_s)), instructions);

    // Calculate right after reads three empty boxes.
    clickCalculate();
    QCOMPARE(box(u"编辑框5"_s)->text(), u"无效"_s);
    QCOMPARE(box(u"编辑框6"_s)->text(), u"无效"_s);
    for (const QString &name : inputBoxes)
        QCOMPARE(box(name)->text(), QString());
}

void TestCalculatorWindow::clearFromTheKeyboardKeepsTheFocus()
{
    type(u"编辑框2"_s, u"7.5"_s);
    box(u"编辑框2"_s)->setFocus();
    for (int i = 0; i < 4; ++i) // 编辑框3, 编辑框4, 按钮1, 按钮2
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(u"按钮2"_s));

    QTest::keyClick(control(u"按钮2"_s), Qt::Key_Space);

    QCOMPARE(box(u"编辑框2"_s)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), control(u"按钮2"_s));
}

// A screen reader presses a button without moving the focus to it.
void TestCalculatorWindow::clearPressedByAScreenReaderKeepsTheFocus()
{
    type(u"编辑框3"_s, u"300"_s);
    QCOMPARE(QApplication::focusWidget(), box(u"编辑框3"_s));

    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(control(u"按钮2"_s));
    QVERIFY(button && button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QTRY_COMPARE(box(u"编辑框3"_s)->text(), QString()); // the press is animated
    QCOMPARE(QApplication::focusWidget(), box(u"编辑框3"_s));
}

void TestCalculatorWindow::escapeClosesFromEveryControl_data()
{
    QTest::addColumn<QString>("focused");
    for (const QString &name : focusChain)
        QTest::newRow(qPrintable(name)) << name;
}

void TestCalculatorWindow::escapeClosesFromEveryControl()
{
    QFETCH(QString, focused);
    type(u"编辑框2"_s, u"7.5"_s);
    type(u"编辑框5"_s, u"1"_s);
    control(focused)->setFocus();
    QCOMPARE(QApplication::focusWidget(), control(focused));

    QTest::keyClick(control(focused), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void TestCalculatorWindow::enterPressesOnlyAFocusedButton_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("after"); // 编辑框2 … 编辑框6
    const QStringList typed = {u"7.5"_s, u"300"_s, u"500"_s, u""_s, u""_s};
    for (const QString &name : focusChain) {
        QStringList after = typed;
        if (name == u"按钮1")
            after = QStringList{u"7.5"_s, u"300"_s, u"500"_s, u"8"_s, u"0.6"_s};
        else if (name == u"按钮2")
            after = QStringList(5, QString());
        QTest::newRow(qPrintable(name + u" Return"_s)) << name << Qt::Key_Return << after;
        QTest::newRow(qPrintable(name + u" Enter"_s)) << name << Qt::Key_Enter << after;
    }
}

// Enter on 计算 or 清空重算 presses it; anywhere else it does nothing, and
// never moves the focus.
void TestCalculatorWindow::enterPressesOnlyAFocusedButton()
{
    QFETCH(QString, focused);
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, after);
    typeInputs(u"7.5"_s, u"300"_s, u"500"_s);
    control(focused)->setFocus();

    QTest::keyClick(control(focused), key,
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QVERIFY(window->isVisible());
    QCOMPARE(QApplication::focusWidget(), control(focused));
    const QStringList boxes = inputBoxes + resultBoxes;
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QCOMPARE(box(boxes[i])->text(), after[i]);
}

QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculatorwindow.moc"
