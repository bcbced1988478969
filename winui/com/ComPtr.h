// A counted reference to a COM interface: AddRef on copy, Release on destruction.
#pragma once

#include "winui/com/OleErrors.h"

#include <objbase.h>

#include <utility>

template <class T> class ComPtr {
  public:
    ComPtr() = default;
    // Takes over a reference that the caller already owns (an out parameter just filled).
    static ComPtr Attach(T* pointer) {
        ComPtr result;
        result.FPointer = pointer;
        return result;
    }
    // Adds a reference of its own to a borrowed pointer.
    static ComPtr Share(T* pointer) {
        if (pointer)
            pointer->AddRef();
        return Attach(pointer);
    }

    ComPtr(const ComPtr& other) : FPointer(other.FPointer) {
        if (FPointer)
            FPointer->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : FPointer(std::exchange(other.FPointer, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(FPointer, other.FPointer);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (FPointer)
            std::exchange(FPointer, nullptr)->Release();
    }
    T* Detach() { return std::exchange(FPointer, nullptr); }

    T* Get() const { return FPointer; }
    T* operator->() const { return FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }

    // The place for an out parameter; the previous reference is released first.
    T** Put() {
        Reset();
        return &FPointer;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Another interface of the same object, or an empty pointer when the object refuses it.
    template <class U> ComPtr<U> TryAs(REFIID iid) const {
        ComPtr<U> result;
        if (FPointer && FAILED(FPointer->QueryInterface(iid, result.PutVoid())))
            result.Reset();
        return result;
    }
    // Another interface of the same object; raises EIntfCastError when the object refuses it.
    template <class U> ComPtr<U> As(REFIID iid) const {
        ComPtr<U> result = TryAs<U>(iid);
        if (!result)
            throw EIntfCastError();
        return result;
    }

  private:
    T* FPointer = nullptr;
};
