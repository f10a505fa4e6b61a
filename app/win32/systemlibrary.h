#pragma once

#include <windows.h>

// A function of a DLL of Windows' own, looked up at run time: one of a newer
// Windows than the oldest the program runs on, or of a DLL the program does
// not import, loaded on first use from the system directory only (never
// from the program's folder or the current directory). Null where Windows
// lacks it.
template <typename Function> Function systemFunction(const wchar_t *dll, const char *name)
{
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 1 + UINT(lstrlenW(dll)) >= MAX_PATH)
        return nullptr;
    path[length] = L'\\';
    lstrcpyW(path + length + 1, dll);
    HMODULE module = LoadLibraryW(path);
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)))
               : nullptr;
}
