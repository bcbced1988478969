#include "ScratchRegistry.h"

#include "Handles.h"

#include <stdexcept>

namespace {

TRegKeyHandle CreateKey(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create registry key " + path);
    return TRegKeyHandle(key);
}

} // namespace

TScratchRegistry::TScratchRegistry(const std::string& name)
    : FPath("Software\\PelkTests\\" + name + "-" + std::to_string(GetCurrentProcessId())) {
    RegDeleteTreeA(HKEY_CURRENT_USER, FPath.c_str());
    const TRegKeyHandle machine = CreateKey(HKEY_CURRENT_USER, FPath + "\\HKLM");
    const TRegKeyHandle classes = CreateKey(HKEY_CURRENT_USER, FPath + "\\HKCR");
    if (RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine.get()) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CLASSES_ROOT, classes.get()) != ERROR_SUCCESS)
        throw std::runtime_error("cannot redirect the predefined registry keys");
}

TScratchRegistry::~TScratchRegistry() {
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, FPath.c_str());
    HKEY tests = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &tests) == ERROR_SUCCESS) {
        RegDeleteKeyA(tests, "PelkTests"); // only succeeds once no other run uses it
        RegCloseKey(tests);
    }
}

void CreateRegistryKey(HKEY root, const std::string& path) {
    CreateKey(root, path);
}

void SetRegistryValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                      const void* data, DWORD size) {
    const TRegKeyHandle key = CreateKey(root, path);
    if (RegSetValueExA(key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot set registry value " + name);
}

void SetRegistryString(HKEY root, const std::string& path, const std::string& name, const std::string& value,
                       DWORD type) {
    SetRegistryValue(root, path, name, type, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void SetRegistryDword(HKEY root, const std::string& path, const std::string& name, DWORD value) {
    SetRegistryValue(root, path, name, REG_DWORD, &value, sizeof(value));
}

bool RegistryKeyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool GetRegistryValue(HKEY root, const std::string& path, const std::string& name, DWORD& type,
                      std::string& data) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const TRegKeyHandle owner(key);
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    data.assign(size, '\0');
    return RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size) ==
           ERROR_SUCCESS;
}
