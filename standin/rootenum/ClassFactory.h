// A class object whose instances come from one creation function.
#pragma once

#include "standin/rootenum/ComObject.h"

#include <objbase.h>

#include <functional>

class TClassFactory final : public TComObject<TClassFactory>, public IClassFactory {
  public:
    using TCreate = std::function<HRESULT(REFIID iid, void** result)>;

    // Makes a class object and stores its interface iid in *result.
    static HRESULT Create(TCreate create, REFIID iid, void** result);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefObject(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseObject(); }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** result) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

  private:
    friend class TComObject<TClassFactory>;
    explicit TClassFactory(TCreate create) : FCreate(std::move(create)) {}
    ~TClassFactory() = default;

    TCreate FCreate;
};
