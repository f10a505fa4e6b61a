#include "calculatorwindow.h"

#include "accessibility.h"
#include "cancelledcomposition.h"
#include "commands.h"
#include "ibuscursorplace.h"
#include "ui_calculatorwindow.h"
#include "windowicon.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace {

// A result's whole figure with its unit, for the tool tip and for screen
// readers: the box itself is too narrow for a long figure.
void describeResult(QLineEdit *result, const QLabel *unit)
{
    const QString text = result->text();
    const QString description = text.isEmpty() ? QString() : text + u' ' + unit->text();
    result->setToolTip(description);
    result->setAccessibleDescription(description);
}

} // namespace

CalculatorWindow::CalculatorWindow(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::CalculatorWindow>())
{
    static const bool accessible = (QAccessible::installFactory(accessibility::factory), true);
    Q_UNUSED(accessible);

    ui->setupUi(this);
    scaleToFont();
    fitInstructions();

    // A form cannot hold window flags: a fixed-size window with a caption,
    // system menu and close box, and no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // A selection is hidden while the window is inactive: it then looks like
    // unselected text in whatever theme the desktop has. A form can only give
    // fixed colours; the result boxes' own (red on white) are in the form.
    // Only the boxes take this palette: a widget whose active and inactive
    // colours differ is repainted at every activation, and for the window
    // that would be all of it.
    for (QWidget *box : std::initializer_list<QWidget *>{ui->编辑框1, ui->编辑框2, ui->编辑框3,
                                                         ui->编辑框4, ui->编辑框5, ui->编辑框6}) {
        box->ensurePolished(); // the palette with the form's colours
        QPalette hidden = box->palette();
        hidden.setColor(QPalette::Inactive, QPalette::Highlight,
                        hidden.color(QPalette::Inactive, QPalette::Base));
        hidden.setColor(QPalette::Inactive, QPalette::HighlightedText,
                        hidden.color(QPalette::Inactive, QPalette::Text));
        box->setPalette(hidden);
    }

    // The instructions box paints its white itself, under its frame, and its
    // text area paints only the text: at scales such as 1.25 the text area
    // reaches a device pixel into the frame and painted over its right and
    // bottom lines.
    ui->编辑框1->setBackgroundRole(QPalette::Base);
    ui->编辑框1->setAutoFillBackground(true);
    ui->编辑框1->viewport()->setAutoFillBackground(false);

    // The icon at every size, for taskbars and docks at any scale: a form
    // holds one file.
    setWindowIcon(windowicon::icon());

    // Enter on a focused button presses it, as Space does, the way Windows
    // and GNOME buttons behave; Enter in a box still does nothing. A form
    // cannot give one widget a key of its own.
    for (QPushButton *button : {ui->按钮1, ui->按钮2})
        for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
            new QShortcut(key, button, button, &QPushButton::click, Qt::WidgetShortcut);

    // The boxes one types in, with two repairs to how this Qt works with
    // input methods: a composition cancelled with Esc is not committed later,
    // when the focus leaves the box; IBus's candidate list opens under the
    // box at any scale.
    const std::array<QLineEdit *, 5> typedIn{ui->编辑框2, ui->编辑框3, ui->编辑框4, ui->编辑框5,
                                             ui->编辑框6};
    auto *cancelled = new CancelledComposition(this);
    for (QLineEdit *box : typedIn)
        cancelled->watch(box);
    if (IBusCursorPlace::needed()) {
        auto *place = new IBusCursorPlace(this);
        for (QLineEdit *box : typedIn)
            place->watch(box);
    }

    connect(ui->按钮1, &QPushButton::clicked, this, [this] { commands::calculate(*this); });
    connect(ui->按钮2, &QPushButton::clicked, this, [this] { commands::clear(*this); });
    connect(ui->编辑框5, &QLineEdit::textChanged, this,
            [this] { describeResult(ui->编辑框5, ui->标签6); });
    connect(ui->编辑框6, &QLineEdit::textChanged, this,
            [this] { describeResult(ui->编辑框6, ui->标签7); });

    ui->编辑框2->setFocus();
}

CalculatorWindow::~CalculatorWindow() = default;

// The form's pixels are drawn for a 12-pixel default font (9 pt at 96 dpi).
// A larger desktop font scales every control's place and size, the window's
// fixed size and the results' font by the same factor, so that no caption is
// cut; Qt's own high-DPI scaling works on top of this.
void CalculatorWindow::scaleToFont()
{
    const QFont f = font();
    const double pixels = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * logicalDpiY() / 72.0;
    const double s = std::max(1.0, pixels / 12.0);
    if (s == 1.0)
        return;
    const auto scaled = [s](int designPixels) { return int(std::lround(designPixels * s)); };

    setFixedSize(scaled(minimumWidth()), scaled(minimumHeight()));
    static const QRegularExpression fontSize(QStringLiteral("font-size: *(\\d+)px"));
    for (QWidget *parent : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->分组框1)}) {
        for (QWidget *control : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = control->geometry();
            control->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()),
                                 scaled(r.height()));
            QString sheet = control->styleSheet();
            const QRegularExpressionMatch size = fontSize.match(sheet);
            if (size.hasMatch()) {
                sheet.replace(size.capturedStart(1), size.capturedLength(1),
                              QString::number(scaled(size.captured(1).toInt())));
                control->setStyleSheet(sheet);
            }
        }
    }
}

// The instructions show whole, with no scrolling, in any face: one whose
// lines are taller than the design's (Noto Sans CJK's, WenQuanYi Zen Hei's)
// is taken a pixel smaller at a time, in this box alone, until they fit.
void CalculatorWindow::fitInstructions()
{
    QPlainTextEdit *box = ui->编辑框1;
    box->ensurePolished();
    const qreal margin = box->document()->documentMargin();
    const QRect room = box->contentsRect();
    const qreal width = room.width() - 2 * margin;
    const qreal height = room.height() - 2 * margin;
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    const auto fits = [&](const QFont &font) {
        QTextLayout layout(box->toPlainText(), font);
        layout.setTextOption(wrapping);
        qreal needed = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // As the box lays out its lines: the font's leading included,
            // room kept for the cursor at the end of each.
            line.setLeadingIncluded(true);
            line.setLineWidth(width - box->cursorWidth());
            needed += line.height();
        }
        layout.endLayout();
        return needed <= height;
    };

    QFont font = box->font();
    if (fits(font))
        return;
    const qreal pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * logicalDpiY() / 72.0;
    for (int smaller = int(std::ceil(pixels)) - 1; smaller >= 6; --smaller) {
        font.setPixelSize(smaller);
        if (fits(font))
            break;
    }
    box->setFont(font);
}

QLineEdit *CalculatorWindow::box(Box box) const
{
    switch (box) {
    case Box::编辑框2:
        return ui->编辑框2;
    case Box::编辑框3:
        return ui->编辑框3;
    case Box::编辑框4:
        return ui->编辑框4;
    case Box::编辑框5:
        return ui->编辑框5;
    case Box::编辑框6:
        return ui->编辑框6;
    }
    Q_UNREACHABLE();
}

std::u16string CalculatorWindow::text(Box box) const
{
    return this->box(box)->text().toStdU16String();
}

// Replaces the whole text and shows its start: setText() leaves the cursor,
// and so the view, at the end, where a long figure would show only its tail.
void CalculatorWindow::setText(Box box, std::u16string_view text)
{
    QLineEdit *edit = this->box(box);
    edit->setText(QStringView(text.data(), qsizetype(text.size())).toString());
    edit->setCursorPosition(0);
}
