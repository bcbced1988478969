/*
 * Checks ComPtr's reference counting against TCounted, whose AddRef and Release only move a public
 * counter and never free the object. Each test therefore reads the exact count after every step.
 * The steps cover taking over or sharing a reference, copies, moves, handing out the slot,
 * detaching, and querying for other interfaces.
 */
#include "winui/com/ComPtr.h"

#include <gtest/gtest.h>

namespace {

// An object that only counts its references and offers IUnknown alone.
class TCounted final : public IUnknown {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        *result = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown))
            return E_NOINTERFACE;
        *result = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--References); }
    // Starts at 1 for the stack object itself; Release never deletes it.
    long References = 1; // the test's own
};

TEST(ComPtr, CountsItsReferences) {
    TCounted object;
    {
        auto attached = ComPtr<IUnknown>::Attach(&object);
        EXPECT_EQ(object.References, 1);
        // Attach added no reference, so one is added by hand for attached to release later.
        object.AddRef(); // the reference that attached takes over
        auto shared = ComPtr<IUnknown>::Share(&object);
        EXPECT_EQ(object.References, 3);
        ComPtr<IUnknown> copy = shared;
        EXPECT_EQ(object.References, 4);
        ComPtr<IUnknown> moved = std::move(copy);
        EXPECT_EQ(object.References, 4);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.Get(), &object);
        shared.Reset();
        EXPECT_EQ(object.References, 3);
        // Both pointers already hold the same object, so the assignment leaves the count at 3.
        moved = attached;
        EXPECT_EQ(object.References, 3);
    }
    // attached and moved each release once on leaving the block: 3 - 2 = 1.
    EXPECT_EQ(object.References, 1);
}

TEST(ComPtr, PutReleasesTheFormerReferenceAndDetachHandsItOver) {
    TCounted object;
    auto pointer = ComPtr<IUnknown>::Share(&object);
    EXPECT_EQ(object.References, 2);
    IUnknown** place = pointer.Put();
    // Put released the shared reference and emptied the pointer before handing out its slot.
    EXPECT_EQ(object.References, 1);
    EXPECT_EQ(*place, nullptr);
    *place = &object;
    // The pointer written into the slot needs its own reference, as an out-parameter would carry.
    object.AddRef();
    IUnknown* raw = pointer.Detach();
    EXPECT_FALSE(pointer);
    EXPECT_EQ(object.References, 2);
    // Detach passed the reference on without releasing it, so the caller releases it.
    raw->Release();
}

TEST(ComPtr, QueriesOtherInterfaces) {
    TCounted object;
    const auto pointer = ComPtr<IUnknown>::Share(&object);
    {
        const auto same = pointer.As<IUnknown>(IID_IUnknown);
        EXPECT_EQ(same.Get(), &object);
        EXPECT_EQ(object.References, 3);
    }
    // TCounted answers E_NOINTERFACE for anything but IUnknown, so TryAs gives an empty pointer
    // while As raises EIntfCastError.
    EXPECT_FALSE(pointer.TryAs<IClassFactory>(IID_IClassFactory));
    try {
        pointer.As<IClassFactory>(IID_IClassFactory);
        FAIL() << "no error";
    } catch (const EIntfCastError& error) {
        EXPECT_STREQ(error.what(), "Interface not supported");
    }
    // An empty pointer yields an empty result and touches no count.
    EXPECT_FALSE(ComPtr<IUnknown>().TryAs<IUnknown>(IID_IUnknown));
    EXPECT_EQ(object.References, 2);
}

} // namespace
