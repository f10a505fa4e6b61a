# What both mingw-w64 toolchain files share; FUELCALC_MINGW_TRIPLET names the target.
# The win32 thread model: the program starts no threads, so no winpthread.
set(CMAKE_C_COMPILER ${FUELCALC_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${FUELCALC_MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${FUELCALC_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${FUELCALC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# One self-contained exe: the C++ runtime linked in, so it
# imports Windows' own DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
