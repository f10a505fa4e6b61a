#pragma once

// What the Windows test helpers share: a line of output in UTF-8, whatever
// the console's code page, for the shell scripts that read it.

#include <windows.h>

#include <string>

inline void printLine(const std::wstring &line)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), utf8.data(), size, nullptr,
                        nullptr);
    utf8 += '\n';
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), DWORD(utf8.size()), &written, nullptr);
}
