// Scratch provider class keys under HKEY_CLASSES_ROOT\CLSID, and reading them back.
#pragma once

#include "tests/support/Screenshot.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// A value of any type below HKEY_CLASSES_ROOT (the key is created; nullptr name: the default).
void WriteClassesValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD size);
void WriteClassesText(const std::string& path, const char* name, const std::string& text,
                      DWORD type = REG_SZ);
void WriteClassesDword(const std::string& path, const char* name, std::uint32_t value);
// The DWORD value, or nothing when the key or the DWORD value is missing.
std::optional<std::uint32_t> ReadClassesDword(const std::string& path, const char* name);
bool ClassesKeyExists(const std::string& path);
void DeleteClassesTree(const std::string& path);

// A provider's class key: "CLSID\<clsid>" with "OLE DB Provider" (description), "ProgID" and
// "InprocServer32" default values, which the enumerator stand-in and the fill both read.
void AddProvider(const std::string& clsid, const std::string& description, const std::string& progId,
                 const std::string& server);
