// Test helper: what a screen reader learns of the calculator through MSAA
// (as Narrator and NVDA ask): for each edit box and button, one line of
//   ID <tab> NAME <tab> ROLE <tab> VALUE <tab> DESCRIPTION <tab> STATE
// with ROLE a decimal ROLE_SYSTEM_* number and STATE in hex, asked of
// AccessibleObjectFromWindow(OBJID_CLIENT) from this other process.
#include "printline.h"

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace {

struct Found {
    int id;
    HWND control;
};

BOOL CALLBACK withId(HWND control, LPARAM l)
{
    auto *found = reinterpret_cast<Found *>(l);
    if (GetDlgCtrlID(control) == found->id) {
        found->control = control;
        return FALSE;
    }
    return TRUE;
}

std::wstring taken(BSTR text)
{
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

std::wstring hex(long value)
{
    wchar_t buffer[20];
    wsprintfW(buffer, L"%lx", static_cast<unsigned long>(value));
    return buffer;
}

} // namespace

int wmain()
{
    HWND window = FindWindowW(L"FuelCalcWindow", nullptr);
    if (!window) {
        printLine(L"no calculator window");
        return 1;
    }
    CoInitialize(nullptr);
    int status = 0;
    for (int id : {202, 203, 204, 301, 302, 201, 205, 206}) {
        Found found{id, nullptr};
        EnumChildWindows(window, withId, reinterpret_cast<LPARAM>(&found));
        IAccessible *object = nullptr;
        const HRESULT asked =
            found.control
                ? AccessibleObjectFromWindow(found.control, DWORD(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void **>(&object))
                : E_FAIL;
        if (FAILED(asked)) {
            printLine(std::to_wstring(id) + L"\tno accessible object: " + hex(asked));
            status = 1;
            continue;
        }
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr, value = nullptr, description = nullptr;
        VARIANT role{}, state{};
        object->get_accName(self, &name);
        object->get_accRole(self, &role);
        object->get_accValue(self, &value);
        object->get_accDescription(self, &description);
        object->get_accState(self, &state);
        printLine(std::to_wstring(id) + L'\t' + taken(name) + L'\t' +
                  (role.vt == VT_I4 ? std::to_wstring(role.lVal) : L"?") + L'\t' + taken(value) +
                  L'\t' + taken(description) + L'\t' +
                  (state.vt == VT_I4 ? hex(state.lVal) : L"?"));
        object->Release();
    }
    CoUninitialize();
    return status;
}
