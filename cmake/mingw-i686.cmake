# Cross-builds the Windows program for 32-bit Windows with Debian's mingw-w64;
# tests run under Wine. Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake …
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(FUELCALC_MINGW_TRIPLET i686-w64-mingw32)
# SSE2 arithmetic, not x87: x87's extended precision would change the figures
# (2/3 × 100 / 6.66 gives 10.01001001001001 instead of 10.010010010010008).
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
