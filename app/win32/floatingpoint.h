#pragma once

#include <float.h>
#include <xmmintrin.h>

#include <cfenv>

// Sets the floating-point environment the calculator's arithmetic relies on,
// whatever the loader or a DLL left: round to nearest, every exception masked
// (a division by zero gives ∞ or NaN, never a trap), and on 32-bit x86 the
// x87 unit rounding to double precision. mingw's own default keeps 64-bit
// mantissas there, and the runtime's number reading, compiled for x87,
// would then round twice and misread some figures.
inline void resetFloatingPoint()
{
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__i386__)
    _controlfp(_RC_NEAR | _PC_53 | _MCW_EM, _MCW_RC | _MCW_PC | _MCW_EM);
#else
    _controlfp(_RC_NEAR | _MCW_EM, _MCW_RC | _MCW_EM);
#endif
    _mm_setcsr(0x1f80); // SSE: every exception masked, round to nearest, no flush to zero
}
