#include "ScratchRegistry.h"

#include <stdexcept>

namespace {

const std::wstring TestsKey = L"Software\\PelkTests\\";

HKEY CreateKey(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create a scratch registry key");
    return key;
}

} // namespace

TScratchRegistry::TScratchRegistry(const std::wstring& name) : FPath(TestsKey + name) {
    RegDeleteTreeW(HKEY_CURRENT_USER, FPath.c_str()); // left over by a run that crashed
    FClassesRoot = CreateKey(HKEY_CURRENT_USER, FPath + L"\\HKCR");
    FLocalMachine = CreateKey(HKEY_CURRENT_USER, FPath + L"\\HKLM");
    RegOverridePredefKey(HKEY_CLASSES_ROOT, FClassesRoot);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, FLocalMachine);
}

TScratchRegistry::~TScratchRegistry() {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(FClassesRoot);
    RegCloseKey(FLocalMachine);
    RegDeleteTreeW(HKEY_CURRENT_USER, FPath.c_str());
}

void CreateRegistryKey(HKEY root, const std::wstring& path) {
    RegCloseKey(CreateKey(root, path));
}

void WriteRegistryText(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& text) {
    const HKEY key = CreateKey(root, path);
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const LONG result =
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("cannot write a scratch registry value");
}
