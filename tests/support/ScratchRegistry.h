// Points HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT of this process at fresh scratch keys under
// HKEY_CURRENT_USER\Software\PelkTests\<name>-<process id>, and removes them again.
#pragma once

#include <windows.h>

#include <string>

class TScratchRegistry {
  public:
    explicit TScratchRegistry(const std::string& name);
    ~TScratchRegistry();
    TScratchRegistry(const TScratchRegistry&) = delete;
    TScratchRegistry& operator=(const TScratchRegistry&) = delete;

    // The scratch key's path below HKEY_CURRENT_USER.
    const std::string& Path() const { return FPath; }

  private:
    std::string FPath;
};

// Raw registry writes for setting up cases (below the given root, creating keys).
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
