// Redirects HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE of the test process to fresh scratch keys
// under HKEY_CURRENT_USER\Software\PelkTests\<name>, for as long as the object lives; the keys
// are deleted and the redirection ended on destruction. COM activation keeps seeing the real
// registry, so registered servers still load while they read the scratch keys.
#pragma once

#include <windows.h>

#include <string>

class TScratchRegistry {
  public:
    explicit TScratchRegistry(const std::wstring& name);
    explicit TScratchRegistry(const std::string& name);
    TScratchRegistry(const TScratchRegistry&) = delete;
    TScratchRegistry& operator=(const TScratchRegistry&) = delete;
    ~TScratchRegistry();

    // The scratch key's path below HKEY_CURRENT_USER.
    std::string Path() const { return std::string(FPath.begin(), FPath.end()); }

  private:
    std::wstring FPath;
    HKEY FClassesRoot = nullptr;
    HKEY FLocalMachine = nullptr;
};

// Creates the key path below root (through HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE as the
// process sees them) and sets its value name (nullptr: the default value) to the text.
void WriteRegistryText(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& text);
// Creates the key path below root without a value.
void CreateRegistryKey(HKEY root, const std::wstring& path);

// Narrow-text helpers for setting up and checking cases (below the given root, creating keys).
void CreateRegistryKey(HKEY root, const std::string& path);
void SetRegistryValue(HKEY root, const std::string& path, const std::string& name, DWORD type,
                      const void* data, DWORD size);
void SetRegistryString(HKEY root, const std::string& path, const std::string& name, const std::string& value,
                       DWORD type = REG_SZ);
void SetRegistryDword(HKEY root, const std::string& path, const std::string& name, DWORD value);
bool RegistryKeyExists(HKEY root, const std::string& path);
// The value's type and bytes; false when it is missing.
bool GetRegistryValue(HKEY root, const std::string& path, const std::string& name, DWORD& type,
                      std::string& data);

// Sets the access list of the key path below root from its text form (SDDL).
void SetKeyAccess(HKEY root, const std::string& path, const char* sddl);

// While it lives, everyone may read the key path below root and nobody may write it: an open for
// reading succeeds, an open that asks for write access is refused (the owner keeps the right to
// change the access list). Afterwards everyone has full access again, so that it can be deleted.
class TReadOnlyKey {
  public:
    TReadOnlyKey(HKEY root, std::string path);
    TReadOnlyKey(const TReadOnlyKey&) = delete;
    TReadOnlyKey& operator=(const TReadOnlyKey&) = delete;
    ~TReadOnlyKey();

  private:
    HKEY FRoot;
    std::string FPath;
};
