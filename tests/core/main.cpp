// The core's tests run in the floating-point environment the program sets
// at start-up: on Windows that is the Windows front end's own reset.
#define DOCTEST_CONFIG_IMPLEMENT
#include "doctest/doctest.h"

#ifdef _WIN32
#include "floatingpoint.h"
#endif

int main(int argc, char **argv)
{
#ifdef _WIN32
    resetFloatingPoint();
#endif
    return doctest::Context(argc, argv).run();
}
