// Test helper: starts a program with floating-point traps switched on, as a
// DLL or a careless host could leave them, and waits for it. The program's
// first thread is created suspended; its x87 control word unmasks the
// invalid, divide-by-zero and overflow exceptions and asks for 64-bit
// mantissas, and its SSE control word unmasks the same three; then it runs.
// Exits with the program's exit code.
// Usage: fptrap.exe PROGRAM.EXE [ARGUMENTS…]
#include <windows.h>

#include <string>

namespace {

constexpr WORD x87Traps = 0x037f & ~(0x01 | 0x04 | 0x08); // 64-bit precision, nearest
constexpr DWORD sseTraps = 0x1f80 & ~(0x0080 | 0x0200 | 0x0400);

std::wstring quoted(const wchar_t *argument)
{
    return L'"' + std::wstring(argument) + L'"';
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 2;
    std::wstring command = quoted(argv[1]);
    for (int i = 2; i < argc; ++i)
        command += L' ' + quoted(argv[i]);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &process))
        return 3;

    CONTEXT context{};
#if defined(_WIN64)
    context.ContextFlags = CONTEXT_FLOATING_POINT;
    GetThreadContext(process.hThread, &context);
    context.FltSave.ControlWord = x87Traps;
    context.FltSave.MxCsr = sseTraps;
    context.MxCsr = sseTraps;
#else
    context.ContextFlags = CONTEXT_FLOATING_POINT | CONTEXT_EXTENDED_REGISTERS;
    GetThreadContext(process.hThread, &context);
    context.FloatSave.ControlWord = x87Traps;
    // MXCSR in the FXSAVE image.
    DWORD mxcsr = sseTraps;
    CopyMemory(context.ExtendedRegisters + 24, &mxcsr, sizeof mxcsr);
#endif
    if (!SetThreadContext(process.hThread, &context))
        return 4;
    ResumeThread(process.hThread);

    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
