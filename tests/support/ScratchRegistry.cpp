/*
 * Gives tests a throwaway registry. TScratchRegistry creates two keys under HKEY_CURRENT_USER and
 * redirects the process's HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE to them. When it is destroyed,
 * it ends the redirection, closes the handles and deletes the whole tree. The free functions
 * create keys and read or write values below any root, in wide or narrow text, and raise
 * std::runtime_error when a key or value cannot be made. SetKeyAccess and TReadOnlyKey rewrite a
 * key's access list from SDDL text, so tests can check that writes are refused.
 */
#include "tests/support/ScratchRegistry.h"

#include "winui/system/Handles.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <stdexcept>
#include <utility>

namespace {

// The trailing backslash lets a test name be appended directly.
const std::wstring TestsKey = L"Software\\PelkTests\\";

// Opens the key, or creates it, with full access; the caller gets a raw handle and must close it.
HKEY CreateKey(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create a scratch registry key");
    return key;
}

} // namespace

TScratchRegistry::TScratchRegistry(const std::wstring& name) : FPath(TestsKey + name) {
    // Clearing the tree first makes each run start from empty keys.
    RegDeleteTreeW(HKEY_CURRENT_USER, FPath.c_str()); // left over by a run that crashed
    FClassesRoot = CreateKey(HKEY_CURRENT_USER, FPath + L"\\HKCR");
    FLocalMachine = CreateKey(HKEY_CURRENT_USER, FPath + L"\\HKLM");
    // The overrides come after both keys exist, so a CreateKey that throws does so before any
    // predefined key is redirected.
    RegOverridePredefKey(HKEY_CLASSES_ROOT, FClassesRoot);
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, FLocalMachine);
}

// Test names are ASCII.
TScratchRegistry::TScratchRegistry(const std::string& name)
    : TScratchRegistry(std::wstring(name.begin(), name.end())) {}

TScratchRegistry::~TScratchRegistry() {
    // Passing nullptr gives the predefined key its usual mapping again before the scratch keys are
    // closed and deleted.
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
    // The REG_SZ size counts the terminating null, in bytes: "ab" gives (2 + 1) * 2 = 6.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const LONG result =
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size);
    // The key is closed before the result is checked, so a failed write still releases the handle.
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("cannot write a scratch registry value");
}

namespace {

// The returned handle owns the key, so callers that only need the key to exist let it close at
// once.
TRegKeyHandle CreateNarrowKey(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create registry key " + path);
    return TRegKeyHandle(key);
}

} // namespace

void CreateRegistryKey(HKEY root, const std::string& path) {
    CreateNarrowKey(root, path);
}

void SetRegistryValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                      const void* data, DWORD size) {
    const TRegKeyHandle key = CreateNarrowKey(root, path);
    if (RegSetValueExA(key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot set registry value " + name);
}

void SetRegistryString(HKEY root, const std::string& path, const std::string& name, const std::string& value,
                       DWORD type) {
    // The size includes the terminating null, so "abc" is stored as 4 bytes.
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
    // The first query passes no buffer and only learns the value's type and size in bytes.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // The buffer is sized to the reported byte count, so a stored terminator stays in data.
    data.assign(size, '\0');
    return RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size) ==
           ERROR_SUCCESS;
}

void SetKeyAccess(HKEY root, const std::string& path, const char* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // On failure, ASSERT returns from this void function, so no key is opened without a
    // descriptor.
    ASSERT_TRUE(
        ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(root, path.c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS) << path;
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS) << path;
    RegCloseKey(key);
    LocalFree(descriptor);
}

TReadOnlyKey::TReadOnlyKey(HKEY root, std::string path) : FRoot(root), FPath(std::move(path)) {
    // The protected DACL lets everyone read, and the owner keeps read-control and write-DAC so
    // that the destructor can restore access.
    SetKeyAccess(FRoot, FPath, "D:P(A;;KR;;;WD)(A;;RCWD;;;OW)");
}

TReadOnlyKey::~TReadOnlyKey() {
    // An unprotected full-access list for everyone, so the scratch tree can be deleted afterwards.
    SetKeyAccess(FRoot, FPath, "D:(A;;KA;;;WD)");
}
