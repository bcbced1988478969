// A COM server that leaves the floating-point settings of its caller changed, as careless
// servers do: its class object changes the rounding (and the x87 precision), its instances unmask
// an exception and leave exception flags pending. It changes both units, the x87 one and SSE, by
// their own instructions: a 32-bit process computes with the first, a 64-bit one with the second,
// and a server of either kind can spoil both. One class creates objects, the other refuses after
// changing the settings all the same.
#include "winui/com/FloatingPointState.h"

#include <windows.h>
#include <objbase.h>

namespace {

constexpr CLSID CreatingClass = {
    0x5C0F1E00, 0x2B1A, 0x4C1B, {0x9E, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
constexpr CLSID RefusingClass = {
    0x5C0F1E00, 0x2B1A, 0x4C1B, {0x9E, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};

// Control bits of the x87 control word and of MXCSR.
constexpr std::uint16_t X87Precision = 0x0300, X87Precision24 = 0x0000, X87Precision53 = 0x0200;
constexpr std::uint16_t X87Rounding = 0x0C00, X87RoundUp = 0x0800, X87RoundChop = 0x0C00;
constexpr std::uint16_t X87DenormalMask = 0x0002;
constexpr std::uint32_t SseRounding = 0x6000, SseRoundUp = 0x4000, SseRoundChop = 0x6000;
constexpr std::uint32_t SseDenormalMask = 0x0100, SseZeroDivideFlag = 0x0004;

void SetRounding(std::uint16_t x87Precision, std::uint16_t x87Rounding, std::uint32_t sseRounding) {
    LoadX87ControlWord(static_cast<std::uint16_t>((ReadX87ControlWord() & ~(X87Precision | X87Rounding)) |
                                                  x87Precision | x87Rounding));
    if (HasSse())
        LoadMxcsr((ReadMxcsr() & ~SseRounding) | sseRounding);
}

void SpoilFloatingPoint() {
    SetRounding(X87Precision24, X87RoundChop, SseRoundChop);
    LoadX87ControlWord(static_cast<std::uint16_t>(ReadX87ControlWord() & ~X87DenormalMask));
    // An x87 division by zero leaves its (masked) flag pending; long double is computed there
    // in both kinds of process.
    volatile long double zero = 0.0L;
    volatile long double infinite = 1.0L / zero;
    (void)infinite;
    if (HasSse())
        LoadMxcsr((ReadMxcsr() & ~SseDenormalMask) | SseZeroDivideFlag);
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
    SetRounding(X87Precision53, X87RoundUp, SseRoundUp);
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
