/*
 * Implements TRegistry on the ANSI registry API. Open resolves a path against the root or the open
 * key and swaps in the new handle and path only on success. The read and write methods then act on
 * that open key. Failed reads and writes throw ERegistryException through RaiseRegistryError,
 * which puts the value's name into one of the fixed texts below.
 */
#include "winui/system/Registry.h"

#include <vector>

namespace {

// Replaces the first "%s" with the name. Each format below holds exactly one, so GetDataFailed
// with "Width" gives "Failed to get data for 'Width'".
[[noreturn]] void RaiseRegistryError(const char* format, const std::string& name) {
    std::string message = format;
    message.replace(message.find("%s"), 2, name);
    throw ERegistryException(message);
}

const char* const InvalidDataType = "Invalid data type for '%s'";
const char* const GetDataFailed = "Failed to get data for '%s'";
const char* const SetDataFailed = "Failed to set data for '%s'";
const std::size_t FirstQuerySize = 256;

} // namespace

void TRegistry::SetRootKey(HKEY root) {
    // Closing first keeps a key opened under the old root from staying current under the new one.
    CloseKey();
    FRootKey = root;
}

void TRegistry::CloseKey() {
    FCurrentKey.reset();
    FCurrentPath.clear();
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    return Open(key, canCreate, FAccess);
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    return Open(key, false, KEY_READ);
}

bool TRegistry::Open(const std::string& key, bool canCreate, REGSAM access) {
    // Example: "\Software\X" is absolute, so it opens "Software\X" from the root. With "Software"
    // open, "Sub" opens from that key and becomes "Software\Sub". With no key open, "Sub" opens
    // from the root and becomes "Sub".
    const bool absolute = !key.empty() && key[0] == '\\';
    const std::string path = absolute ? key.substr(1) : key;
    const bool relative = !absolute && FCurrentKey;
    const HKEY base = relative ? FCurrentKey.get() : FRootKey;
    HKEY opened = nullptr;
    const LONG result = canCreate ? RegCreateKeyExA(base, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                    access, nullptr, &opened, nullptr)
                                  : RegOpenKeyExA(base, path.c_str(), 0, access, &opened);
    // Written on every attempt, so a success resets it to ERROR_SUCCESS.
    FLastError = result;
    if (result != ERROR_SUCCESS)
        return false;
    const std::string newPath = relative && !FCurrentPath.empty() ? FCurrentPath + "\\" + path : path;
    // The old key is closed only here, after the call above has used it as the base. This lets a
    // relative open start from it.
    FCurrentKey.reset(opened);
    FCurrentPath = newPath;
    return true;
}

// One query into a buffer that holds most values (each query is a round trip to the registry's
// server under Wine); only a longer value is asked for again, at its size.
std::string TRegistry::ReadString(const std::string& name) const {
    // Most values fit in one query. A 300-byte value returns ERROR_MORE_DATA with size 300, and
    // the buffer is resized to that for a second query.
    std::vector<char> data(FirstQuerySize);
    DWORD type = REG_NONE;
    auto size = static_cast<DWORD>(data.size());
    const LONG result = RegQueryValueExA(FCurrentKey.get(), name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &size);
    // A missing value or a value of 0 bytes reads as "" and does not raise.
    if ((result != ERROR_SUCCESS && result != ERROR_MORE_DATA) || size == 0)
        return "";
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        RaiseRegistryError(InvalidDataType, name);
    // If the value grows between the two queries, the second query fails and raises.
    if (result == ERROR_MORE_DATA) {
        data.resize(size);
        if (RegQueryValueExA(FCurrentKey.get(), name.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
            RaiseRegistryError(GetDataFailed, name);
    }
    // The size may count a terminating NUL, and the text is cut at the first NUL. A value stored
    // without one is kept whole.
    std::string text(data.data(), size);
    const std::size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) const {
    // The size passed includes the NUL that c_str supplies, so the stored REG_SZ is terminated.
    if (RegSetValueExA(FCurrentKey.get(), name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
        RaiseRegistryError(SetDataFailed, name);
}

// Unlike ReadString, a missing value raises. A REG_QWORD returns ERROR_MORE_DATA with its type and
// fails the type check. A REG_DWORD shorter than four bytes raises GetDataFailed.
std::int32_t TRegistry::ReadInteger(const std::string& name) const {
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LONG result = RegQueryValueExA(FCurrentKey.get(), name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(&value), &size);
    // A value larger than a DWORD reports its type and size with ERROR_MORE_DATA.
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA)
        RaiseRegistryError(GetDataFailed, name);
    if (type != REG_DWORD)
        RaiseRegistryError(InvalidDataType, name);
    if (result != ERROR_SUCCESS || size != sizeof(value))
        RaiseRegistryError(GetDataFailed, name);
    // The bits are reinterpreted, so a stored 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(value);
}

void TRegistry::WriteInteger(const std::string& name, std::int32_t value) const {
    // Negative values are stored as their 32-bit pattern, so -1 is written as 0xFFFFFFFF and
    // ReadInteger returns -1.
    const auto data = static_cast<DWORD>(value);
    if (RegSetValueExA(FCurrentKey.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                       sizeof(data)) != ERROR_SUCCESS)
        RaiseRegistryError(SetDataFailed, name);
}
