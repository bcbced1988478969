// What every COM object of the stand-in shares: its reference count, its share of the module
// count, and creation straight into a requested interface.
#pragma once

#include "standin/rootenum/ModuleCount.h"

#include <objbase.h>

#include <new>
#include <utility>

// T derives from this and from its interfaces, lets this class construct and delete it, and
// forwards AddRef and Release to AddRefObject and ReleaseObject.
template <class T> class TComObject {
  public:
    TComObject(const TComObject&) = delete;
    TComObject& operator=(const TComObject&) = delete;

    // Makes an object and stores its interface iid in *result (nothing when it refuses iid).
    template <class... Args> static HRESULT CreateObject(REFIID iid, void** result, Args&&... args) {
        if (!result)
            return E_INVALIDARG;
        *result = nullptr;
        T* object = new (std::nothrow) T(std::forward<Args>(args)...);
        if (!object)
            return E_OUTOFMEMORY;
        const HRESULT answer = object->QueryInterface(iid, result);
        object->Release();
        return answer;
    }

  protected:
    TComObject() = default;
    ~TComObject() = default;

    ULONG AddRefObject() { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }
    ULONG ReleaseObject() {
        const LONG left = InterlockedDecrement(&FReferences);
        if (left == 0)
            delete static_cast<T*>(this);
        return static_cast<ULONG>(left);
    }

    // For QueryInterface: hands out one more reference as the interface pointer given.
    HRESULT Hand(void* interfacePointer, void** result) {
        *result = interfacePointer;
        AddRefObject();
        return S_OK;
    }

  private:
    LONG FReferences = 1;
    TModuleReference FModule;
};
