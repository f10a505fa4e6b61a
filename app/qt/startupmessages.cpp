#include "startupmessages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace startupmessages {

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previous = nullptr;
QList<Held> held;

// Qt's own words first (they say why), as the default handler would print
// them, then one line of ours, with a hint that fits what is set.
[[noreturn]] void cannotStart(const QString &reason)
{
    for (const Held &message : std::as_const(held)) {
        const QByteArray category =
            message.category == "default" ? QByteArray() : message.category + ": ";
        std::fprintf(stderr, "%s%s\n", category.constData(),
                     message.text.toLocal8Bit().constData());
    }
    std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());

    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const char *hint =
        x11 || wayland
            ? " fuelcalc: cannot open the display named by DISPLAY or WAYLAND_DISPLAY"
            : " fuelcalc: cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    std::fprintf(stderr, "百公里耗油计算器：无法打开图形显示，程序退出。%s\n", hint);
    std::fflush(stderr);
    std::_Exit(1);
}

void holdOrExit(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        cannotStart(text);
    // Qt's default category is "default"; an empty one would print as ": ".
    const bool named = context.category && *context.category;
    held.append({type, QByteArray(named ? context.category : "default"), text});
}

} // namespace

void hold()
{
    previous = qInstallMessageHandler(holdOrExit);
}

void release()
{
    qInstallMessageHandler(previous);
    for (const Held &message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

} // namespace startupmessages
