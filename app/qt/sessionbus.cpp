#include "sessionbus.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace sessionbus {

namespace {

using Clock = std::chrono::steady_clock;

// A D-Bus address value with its %XX escapes undone.
std::string unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() &&
            std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(value[i + 2]))) {
            const std::string hex(value.substr(i + 1, 2));
            out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
            i += 2;
            continue;
        }
        out += value[i];
    }
    return out;
}

// The Unix sockets an address names, in the order libdbus tries them. An
// entry of another transport ends the list: what lies past it cannot be
// judged here, and it is left to libdbus.
std::vector<sockaddr_un> unixSockets(std::string_view address)
{
    std::vector<sockaddr_un> sockets;
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        const std::string_view entry = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
        if (entry.empty())
            continue;
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos || entry.substr(0, colon) != "unix")
            break;
        std::string_view keys = entry.substr(colon + 1);
        std::optional<sockaddr_un> socket;
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos)
                continue;
            const std::string_view key = pair.substr(0, equals);
            const std::string value = unescaped(pair.substr(equals + 1));
            const bool abstract = key == "abstract";
            if ((key != "path" && !abstract) || value.empty())
                continue;
            sockaddr_un name{};
            name.sun_family = AF_UNIX;
            const std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a NUL
            if (value.size() + offset >= sizeof name.sun_path)
                continue;
            std::memcpy(name.sun_path + offset, value.data(), value.size());
            socket = name;
        }
        if (socket)
            sockets.push_back(*socket);
    }
    return sockets;
}

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::size_t nameLength(const sockaddr_un &name)
{
    const std::size_t pathOffset = offsetof(sockaddr_un, sun_path);
    if (name.sun_path[0] != '\0')
        return pathOffset + std::strlen(name.sun_path) + 1;
    return pathOffset + 1 + std::strlen(name.sun_path + 1);
}

enum class Reply { Answered, Silent, Absent };

// The handshake's first step: a NUL byte, then AUTH with no mechanism, which
// any bus answers at once with the mechanisms it takes.
Reply ask(const sockaddr_un &name, Clock::time_point deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Reply::Absent;
    Reply reply = Reply::Silent;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&name),
                      static_cast<socklen_t>(nameLength(name))) == 0)
            break;
        // A full backlog: the daemon has stopped taking connections.
        if (errno == EAGAIN && millisecondsLeft(deadline) > 0) {
            ::usleep(10'000);
            continue;
        }
        reply = errno == EAGAIN || errno == EINTR ? Reply::Silent : Reply::Absent;
        ::close(fd);
        return reply;
    }
    static constexpr char hello[] = "\0AUTH\r\n";
    if (::send(fd, hello, sizeof hello - 1, MSG_NOSIGNAL) ==
        static_cast<ssize_t>(sizeof hello - 1)) {
        pollfd answer{fd, POLLIN, 0};
        int ready;
        do
            ready = ::poll(&answer, 1, millisecondsLeft(deadline));
        while (ready < 0 && errno == EINTR);
        if (ready > 0)
            reply = Reply::Answered;
    } else {
        reply = Reply::Answered; // it hung up: libdbus fails at once too
    }
    ::close(fd);
    return reply;
}

// The session bus's address as libdbus finds it: the environment's, or else
// the bus of the user's runtime folder.
std::string sessionAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return address;
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string bus = std::string(runtime) + "/bus";
        struct stat info {};
        if (::stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            return "unix:path=" + bus;
    }
    return {};
}

} // namespace

void setAsideIfSilent(std::chrono::milliseconds patience)
{
    const Clock::time_point deadline = Clock::now() + patience;
    for (const sockaddr_un &name : unixSockets(sessionAddress())) {
        switch (ask(name, deadline)) {
        case Reply::Answered:
            return;
        case Reply::Absent:
            continue; // libdbus tries the next one
        case Reply::Silent:
            // An address libdbus refuses at once, without a word from Qt.
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
            std::fprintf(stderr,
                         "百公里耗油计算器：会话总线没有应答，不用它继续运行。 fuelcalc: the "
                         "session bus does not answer; going on without it (no screen "
                         "reader)\n");
            return;
        }
    }
}

} // namespace sessionbus
