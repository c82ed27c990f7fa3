/*
 * Turns a lock key's indicator id into the name X gives that indicator, then asks the X server for
 * its state. The library's two functions are looked up once and shared by all later queries; each
 * failure on the way collapses to -1, which AfxGetKeyLockState reports as false.
 */
#include "lockkeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

namespace {

// The lock indicators of the X keyboard, through libX11 loaded at run time so that the
// program neither needs X11 to build nor X to run.
class CXkbIndicators {
public:
    static const CXkbIndicators& Get()
    {
        // Built on the first query, so a failed load is not tried again.
        static const CXkbIndicators s_instance;
        return s_instance;
    }

    // -1 when the state cannot be asked.
    int State(const char* pszName) const
    {
        // Null on another platform such as Wayland, or before the application object exists.
        auto* pX11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (pX11 == nullptr || m_pfnInternAtom == nullptr || m_pfnGetNamedIndicator == nullptr)
            return -1;
        Display* pDisplay = pX11->display();
        if (pDisplay == nullptr)
            return -1;
        // The 1 means only if it exists: an unknown name yields atom 0 instead of creating one on
        // the server.
        const unsigned long atom = m_pfnInternAtom(pDisplay, pszName, 1);
        int nIndex = 0;
        int bState = 0;
        int bReal = 0;
        if (atom == 0 || !m_pfnGetNamedIndicator(pDisplay, atom, &nIndex, &bState, nullptr, &bReal))
            return -1;
        return bState ? 1 : 0;
    }

private:
    using InternAtomFn = unsigned long (*)(Display*, const char*, int);
    using GetNamedIndicatorFn = int (*)(Display*, unsigned long, int*, int*, void*, int*);

    CXkbIndicators()
    {
        // The handle is never closed, which keeps both pointers valid; without the library they
        // stay null.
        if (void* pLib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            m_pfnInternAtom = reinterpret_cast<InternAtomFn>(::dlsym(pLib, "XInternAtom"));
            m_pfnGetNamedIndicator = reinterpret_cast<GetNamedIndicatorFn>(::dlsym(pLib, "XkbGetNamedIndicator"));
        }
    }

    InternAtomFn m_pfnInternAtom = nullptr;
    GetNamedIndicatorFn m_pfnGetNamedIndicator = nullptr;
};

} // namespace

const char* AfxGetLockKeyName(UINT nID)
{
    switch (nID) {
    case ID_INDICATOR_CAPS:
        return "Caps Lock";
    case ID_INDICATOR_NUM:
        return "Num Lock";
    case ID_INDICATOR_SCRL:
        return "Scroll Lock";
    default:
        return nullptr;
    }
}

int AfxReadKeyboardIndicator(const char* pszName) { return CXkbIndicators::Get().State(pszName); }

bool AfxGetKeyLockState(UINT nIndicatorID)
{
    const char* pszName = AfxGetLockKeyName(nIndicatorID);
    // Compared with 1 because -1 would convert to true.
    return pszName != nullptr && AfxReadKeyboardIndicator(pszName) == 1;
}
