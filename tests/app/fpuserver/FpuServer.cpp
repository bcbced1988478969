// A COM server that leaves the floating-point settings of its caller changed, as careless
// servers do: its class object changes the precision and rounding, its instances unmask an
// exception and leave a floating-point exception flag pending. One class creates objects, the
// other refuses after changing the settings all the same.
#include <windows.h>
#include <objbase.h>

#include <float.h>

namespace {

constexpr CLSID CreatingClass = {
    0x5C0F1E00, 0x2B1A, 0x4C1B, {0x9E, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
constexpr CLSID RefusingClass = {
    0x5C0F1E00, 0x2B1A, 0x4C1B, {0x9E, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};

void SpoilFloatingPoint() {
    _control87(_PC_24 | _RC_CHOP, _MCW_PC | _MCW_RC);
    _control87(0, _EM_DENORMAL);
    volatile double zero = 0.0;
    volatile double infinite = 1.0 / zero; // sets the (masked) zero-divide flag
    (void)infinite;
}

// One object serves as the class object and as every instance: the server lives as long as the
// process, so its references need no count.
class TObject final : public IClassFactory {
  public:
    explicit TObject(bool creates) : FCreates(creates) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
            *result = nullptr;
            return E_NOINTERFACE;
        }
        *result = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** result) override {
        SpoilFloatingPoint();
        if (!FCreates) {
            *result = nullptr;
            return E_ACCESSDENIED;
        }
        return QueryInterface(iid, result);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

  private:
    bool FCreates;
};

TObject Creating(true);
TObject Refusing(false);

} // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** result) {
    _control87(_PC_53 | _RC_UP, _MCW_PC | _MCW_RC);
    if (IsEqualCLSID(clsid, CreatingClass))
        return Creating.QueryInterface(iid, result);
    if (IsEqualCLSID(clsid, RefusingClass))
        return Refusing.QueryInterface(iid, result);
    *result = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return S_FALSE;
}
