/*
 * Answers a control's WM_GETOBJECT for its client area with a COM object that wraps Windows'
 * standard accessible object. The wrapper takes the control's name, description and read-only
 * state from a callback and passes every other IAccessible and IDispatch call to the standard
 * object. The three library functions are looked up once and kept in a function-local static. If
 * any of them is missing, or the standard object cannot be made, the message goes to
 * DefSubclassProc. The wrapper holds one reference to the standard object and releases it when its
 * own count reaches zero.
 */
#include "accessibility.h"

#include <commctrl.h>
#include <oleacc.h>

#include "systemlibrary.h"

namespace accessibility {

namespace {

// OLEACC and OLEAUT32 are loaded the first time a screen reader asks: a
// program nobody inspects does not load them.
using CreateStdAccessibleObjectFn = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
using LresultFromObjectFn = LRESULT(WINAPI *)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringLenFn = BSTR(WINAPI *)(const OLECHAR *, UINT);

// The pointers are filled in once, when the struct is built; a null pointer means the export could
// not be found.
struct Oleacc {
    CreateStdAccessibleObjectFn createStdAccessibleObject =
        systemFunction<CreateStdAccessibleObjectFn>(L"oleacc.dll", "CreateStdAccessibleObject");
    LresultFromObjectFn lresultFromObject =
        systemFunction<LresultFromObjectFn>(L"oleacc.dll", "LresultFromObject");
    SysAllocStringLenFn sysAllocStringLen =
        systemFunction<SysAllocStringLenFn>(L"oleaut32.dll", "SysAllocStringLen");
    // All three are required: answer needs SysAllocStringLen, and answerGetObject needs the other
    // two.
    bool loaded() const
    {
        return createStdAccessibleObject && lresultFromObject && sysAllocStringLen;
    }
};

// Being a function-local static, the struct is built on the first call, and C++ makes that
// initialisation happen only once even across threads; later calls reuse the same pointers.
const Oleacc &oleacc()
{
    static const Oleacc functions;
    return functions;
}

// True only for a question about the control itself (VT_I4 holding CHILDID_SELF, which is 0); any
// child id, or any other variant type, goes to the standard object.
bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Windows' standard object for a control, with the name, description and
// read-only state of ours; every other question goes to the standard one.
class Annotated final : public IAccessible {
public:
    // Takes over one reference to `standard`, which Release gives back. The count starts at 1, for
    // the creator.
    Annotated(HWND control, IAccessible *standard, Annotate annotate)
        : control(control), standard(standard), annotate(annotate)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        // All three interfaces get the same pointer, because IAccessible derives from IDispatch,
        // which derives from IUnknown. Each success adds a reference that the caller must release.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Interlocked, so that AddRef and Release calls made from different threads lose no
        // counts.
        const LONG left = InterlockedDecrement(&references);
        // At zero, the standard object's reference goes first and then this object. The local
        // `left` is returned because members must not be read after delete this.
        if (left == 0) {
            standard->Release();
            delete this;
        }
        return ULONG(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override
    {
        return standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception,
                                     UINT *badArgument) override
    {
        return standard->Invoke(id, iid, locale, flags, parameters, result, exception, badArgument);
    }

    // IAccessible: ours
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        // Children are the standard object's, so only the control's own name is replaced.
        if (!isSelf(child))
            return standard->get_accName(child, name);
        // `annotate` is asked at every question, so the name follows the control's current text.
        return answer(annotate(control).name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (!isSelf(child))
            return standard->get_accDescription(child, description);
        return answer(annotate(control).description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        const HRESULT result = standard->get_accState(child, state);
        // The flag is ORed in, and only when the standard answer succeeded with an integer state,
        // so flags such as focused and focusable stay. For example, FOCUSABLE|FOCUSED becomes
        // FOCUSABLE|FOCUSED|READONLY.
        if (SUCCEEDED(result) && isSelf(child) && state->vt == VT_I4 && annotate(control).readOnly)
            state->lVal |= STATE_SYSTEM_READONLY;
        return result;
    }

    // IAccessible: the standard object's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        return standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        return standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override
    {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override
    {
        return standard->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        return standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height,
                                          VARIANT child) override
    {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *child) override
    {
        return standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard->put_accValue(child, value);
    }

private:
    // The destructor is private, so only Release can destroy the object; it must therefore be
    // created with new, as answerGetObject does.
    ~Annotated() = default;

    // An empty text is no answer: S_FALSE with no string, as MSAA asks.
    static HRESULT answer(const std::wstring &text, BSTR *out)
    {
        if (!out)
            return E_INVALIDARG;
        if (text.empty()) {
            *out = nullptr;
            return S_FALSE;
        }
        *out = oleacc().sysAllocStringLen(text.data(), UINT(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG references = 1;
    HWND control;
    IAccessible *standard;
    Annotate annotate;
};

} // namespace

LRESULT answerGetObject(HWND control, WPARAM w, LPARAM l, Annotate annotate)
{
    // The object id comes in the low 32 bits of lParam. Casting to LONG makes negative ids such as
    // OBJID_CLIENT compare equal on 64-bit builds too; other ids get the control's own handling.
    if (static_cast<LONG>(l) != OBJID_CLIENT)
        return DefSubclassProc(control, WM_GETOBJECT, w, l);
    const Oleacc &functions = oleacc();
    IAccessible *standard = nullptr;
    if (!functions.loaded() ||
        FAILED(functions.createStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                   reinterpret_cast<void **>(&standard))))
        return DefSubclassProc(control, WM_GETOBJECT, w, l);
    // The count is 1, held by this function.
    auto *annotated = new Annotated(control, standard, annotate);
    // LresultFromObject takes a reference of its own for the client that asked.
    const LRESULT result = functions.lresultFromObject(IID_IAccessible, w, annotated);
    // This drops the creator's reference. If LresultFromObject failed and took none, this release
    // deletes both the wrapper and the standard object.
    annotated->Release();
    return result;
}

} // namespace accessibility
