#pragma once

#include <windows.h>

#include <string>

// What screen readers (through MSAA: Narrator, NVDA) are told of a control
// beyond Windows' own proxy for it: a name of ours, a description, and
// whether it is read-only. Everything else is the proxy's.
namespace accessibility {

struct Annotation {
    std::wstring name;
    std::wstring description;
    bool readOnly = false;
};

// Answers WM_GETOBJECT for a control: for OBJID_CLIENT the system's standard
// object for it, wrapped so that `annotate` (called at each question, so the
// answers follow the control's text) gives its name, description and
// read-only state. Anything else goes to the control's own procedure.
using Annotate = Annotation (*)(HWND control);
LRESULT answerGetObject(HWND control, WPARAM w, LPARAM l, Annotate annotate);

} // namespace accessibility
