// Registry accessor: a root key, an access mask and at most one open key.
//
// Paths that start with "\" are taken from the root key (the backslash is dropped); others are
// taken from the open key when there is one, else from the root. Reading a string gives "" for
// a missing value or one of 0 bytes, the text up to its first NUL for REG_SZ and REG_EXPAND_SZ
// (references left unexpanded), and raises ERegistryException for any other type. Integers
// are REG_DWORD values only. Refused writes raise.
#pragma once

#include "base/Exceptions.h"
#include "winui/system/Handles.h"

#include <cstdint>
#include <string>

class ERegistryException : public Exception {
  public:
    using Exception::Exception;
};

class TRegistry {
  public:
    // Root HKEY_CURRENT_USER, access KEY_ALL_ACCESS.
    TRegistry() = default;
    explicit TRegistry(REGSAM access) : FAccess(access) {}
    ~TRegistry() { CloseKey(); }
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    // Closes the open key, then takes the new root.
    void SetRootKey(HKEY root);
    REGSAM Access() const { return FAccess; }
    void SetAccess(REGSAM access) { FAccess = access; }
    HKEY CurrentKey() const { return FCurrentKey.get(); }
    const std::string& CurrentPath() const { return FCurrentPath; }
    // The Win32 code of the last open that failed (ERROR_SUCCESS after one that worked).
    LONG LastError() const { return FLastError; }

    // Opens the key with the accessor's access; with canCreate it is created with every
    // missing key above it (RegCreateKeyExA). The open key changes only on success.
    bool OpenKey(const std::string& key, bool canCreate);
    // One RegOpenKeyExA with KEY_READ; never creates.
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();

    std::string ReadString(const std::string& name) const;
    void WriteString(const std::string& name, const std::string& value) const;
    std::int32_t ReadInteger(const std::string& name) const;
    void WriteInteger(const std::string& name, std::int32_t value) const;

  private:
    bool Open(const std::string& key, bool canCreate, REGSAM access);

    HKEY FRootKey = HKEY_CURRENT_USER;
    REGSAM FAccess = KEY_ALL_ACCESS;
    TRegKeyHandle FCurrentKey;
    std::string FCurrentPath;
    LONG FLastError = ERROR_SUCCESS;
};
