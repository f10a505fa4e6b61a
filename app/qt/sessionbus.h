#pragma once

#include <chrono>

// Qt talks to the session bus while the window is being built (for screen
// readers, and for some input methods), and libdbus waits for the bus's
// handshake with no time limit. A bus that takes connections but never
// answers (a hung or stopped daemon) would hold the program before its
// window is mapped, for good.
namespace sessionbus {

// Asks the session bus that libdbus would use for the first word of its
// handshake. Where no answer comes within the given time, the bus is set
// aside for this process, with a line on stderr, and Qt goes on without it.
// A bus that is not there at all is left to libdbus, which fails at once.
// Call before the QApplication is made.
void setAsideIfSilent(std::chrono::milliseconds patience);

} // namespace sessionbus
