// Preloaded into the calculator by an end-to-end test: switches floating-point
// traps on before main() runs, as a hostile loader or library might. The
// program must reset that itself, or a division by zero in Calculate kills
// it with SIGFPE instead of showing ∞.
#include <cfenv>

namespace {

[[gnu::constructor]] void enableTraps()
{
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

} // namespace
