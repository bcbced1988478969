/*
 * A COM class object that passes every CreateInstance to its stored creation function, refuses
 * aggregation and turns LockServer calls into module count changes, which keep the module loaded
 * while it is locked.
 */
#include "standin/rootenum/ClassFactory.h"

#include "dataids/DataAccessIds.h"

HRESULT TClassFactory::Create(TCreate create, REFIID iid, void** result) {
    return CreateObject(iid, result, std::move(create));
}

HRESULT TClassFactory::QueryInterface(REFIID iid, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory))
        return Hand(static_cast<IClassFactory*>(this), result);
    return E_NOINTERFACE;
}

HRESULT TClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** result) {
    if (!result)
        return E_INVALIDARG;
    *result = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return FCreate(iid, result);
}

HRESULT TClassFactory::LockServer(BOOL lock) {
    if (lock)
        ModuleAddRef();
    else
        ModuleRelease();
    return S_OK;
}
