# The core for the web edition: WebAssembly for WASI (preview 1) with
# Debian's LLVM 22 (clang-22, lld-22), its libc++ for wasm32 and wasi-libc.
# Debian installs the C and C++ libraries under the triple wasm32-wasi, the
# name LLVM 22 now calls wasm32-wasip1, so they are named here by path.
set(CMAKE_SYSTEM_NAME Generic) # CMake 3.25 knows no WASI platform
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(FUELCALC_WASI ON)

find_program(CMAKE_CXX_COMPILER NAMES clang++-22 REQUIRED)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasip1)

set(sysroot_include)
set(sysroot_lib)
foreach(triple wasm32-wasip1 wasm32-wasi)
    if(NOT sysroot_include AND EXISTS /usr/include/${triple}/c++/v1)
        set(sysroot_include /usr/include/${triple})
    endif()
    if(NOT sysroot_lib AND EXISTS /usr/lib/${triple}/libc.a)
        set(sysroot_lib /usr/lib/${triple})
    endif()
endforeach()
if(NOT sysroot_include OR NOT sysroot_lib)
    message(FATAL_ERROR "No wasi-libc and libc++ for wasm32 "
                        "(Debian: wasi-libc, libc++-22-dev-wasm32, libc++abi-22-dev-wasm32)")
endif()

# No exceptions: the core throws none, and the module is half the size.
set(CMAKE_CXX_FLAGS_INIT
    "-nostdinc++ -isystem ${sysroot_include}/c++/v1 -isystem ${sysroot_include} -fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -B${sysroot_lib}/ -L${sysroot_lib}")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
