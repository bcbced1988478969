// The in-process server of the OLE DB root enumerator class, for systems that lack one.
#include "standin/rootenum/ClassFactory.h"
#include "standin/rootenum/ModuleCount.h"
#include "standin/rootenum/RegKey.h"
#include "standin/rootenum/RegisteredSources.h"
#include "standin/rootenum/RootEnumerator.h"

#include "dataids/DataAccessIds.h"

#include <windows.h>
#include <olectl.h>

namespace {

const wchar_t ClassKey[] = L"CLSID\\{C8B522D0-5CF3-11CE-ADE5-00AA0044773D}";
// The class key's default value: marks a registration as this stand-in's (scripts look for it).
const wchar_t ClassName[] = L"PELK stand-in: OLE DB root enumerator";

HINSTANCE ModuleInstance = nullptr;

HRESULT CreateRegistryEnumerator(REFIID iid, void** result) {
    return TRootEnumerator::Create([] { return SourcesTable(ReadRegisteredSources()); }, iid, result);
}

// Whether the class is registered to another server than this stand-in.
bool IsForeignRegistration() {
    TRegKey key;
    return key.Open(HKEY_CLASSES_ROOT, ClassKey) && key.ReadText() != ClassName;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ModuleInstance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** result) {
    if (!result)
        return E_INVALIDARG;
    *result = nullptr;
    if (!IsEqualCLSID(clsid, DataAccessIds::RootEnumeratorClass))
        return CLASS_E_CLASSNOTAVAILABLE;
    return TClassFactory::Create(CreateRegistryEnumerator, iid, result);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return ModuleInUse() ? S_FALSE : S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    if (IsForeignRegistration())
        return SELFREG_E_CLASS; // never over a real enumerator
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(ModuleInstance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    TRegKey classKey, serverKey;
    const bool written = classKey.Create(HKEY_CLASSES_ROOT, ClassKey) &&
                         classKey.WriteText(nullptr, ClassName) &&
                         serverKey.Create(classKey.Get(), L"InprocServer32") &&
                         serverKey.WriteText(nullptr, std::wstring(path, length)) &&
                         serverKey.WriteText(L"ThreadingModel", L"Apartment");
    return written ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    if (IsForeignRegistration())
        return S_OK; // not ours to remove
    const LONG result = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
