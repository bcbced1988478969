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
    TScratchRegistry(const TScratchRegistry&) = delete;
    TScratchRegistry& operator=(const TScratchRegistry&) = delete;
    ~TScratchRegistry();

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
