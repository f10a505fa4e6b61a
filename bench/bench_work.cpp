// In-process benchmarks of the work behind a click: one Calculate on a real
// window, the two conversions it uses, and what a result box shows of a
// figure too long for it (rounded, measured in the box's font).
#include "calculatorwindow.h"
#include "numbertext.h"
#include "resultbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class BenchWork : public QObject {
    Q_OBJECT

private slots:
    void calculate()
    {
        CalculatorWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Price 7.89, money 100 and distance 3 give a long per-kilometre figure, so each click
        // does the full conversion and rounding work.
        window.findChild<QLineEdit *>(u"编辑框2"_s)->setText(u"7.89"_s);
        window.findChild<QLineEdit *>(u"编辑框3"_s)->setText(u"100"_s);
        window.findChild<QLineEdit *>(u"编辑框4"_s)->setText(u"3"_s);
        auto *calculate = window.findChild<QPushButton *>(u"按钮1"_s);
        QBENCHMARK
        {
            calculate->click();
        }
    }

    void roundedToFit()
    {
        CalculatorWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *perKm = window.findChild<ResultBox *>(u"编辑框6"_s);
        // A figure longer than the box is wide, so shownText has to round it and measure the
        // candidates in the box's font.
        perKm->setText(u"33.333333333333336"_s);
        QString shown;
        QBENCHMARK
        {
            shown = perKm->shownText();
        }
        // A shorter shown text proves that rounding happened rather than the exact text being
        // returned.
        QVERIFY(shown.size() < perKm->text().size());
    }

    void numberToText()
    {
        double x = 33.333333333333336;
        QBENCHMARK
        {
            const std::u16string text = numbertext::fromNumber(x);
            x += text.size() * 1e-15;
        }
    }

    void textToNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "7.5";
        QTest::newRow("shortest round trip") << "33.333333333333336";
        // Full-width digits, an ideographic comma and full stop, and a trailing unit exercise the
        // widest reading path.
        QTest::newRow("full-width with unit") << "１，２３４。５元";
    }

    void textToNumber()
    {
        QFETCH(QString, text);
        const std::u16string utf16 = text.toStdU16String();
        double sum = 0;
        QBENCHMARK
        {
            sum += numbertext::toNumber(utf16);
        }
        // sum == sum fails only for NaN, so every row must read as a number.
        QVERIFY(sum == sum || text.isEmpty());
    }
};

QTEST_MAIN(BenchWork)
#include "bench_work.moc"
