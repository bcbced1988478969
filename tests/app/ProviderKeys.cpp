/*
 * Test helpers that create, write, read, probe and delete keys and values under HKEY_CLASSES_ROOT,
 * with gtest assertions that report the failing path. Every write goes through WriteClassesValue,
 * which creates the key when it is absent. AddProvider builds a provider's class key from four
 * default-value writes.
 */
#include "tests/app/ProviderKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

void WriteClassesValue(const std::string& path, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // ASSERT_EQ in a void helper returns only from this helper on failure, so the calling test
    // goes on with the value unwritten while the fatal failure stays recorded.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS)
        << path;
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS)
        << path;
    RegCloseKey(key);
}

void WriteClassesText(const std::string& path, const char* name, const std::string& text, DWORD type) {
    // The size counts the terminating null of the text; with REG_EXPAND_SZ the text is stored as
    // given, unexpanded.
    WriteClassesValue(path, name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void WriteClassesDword(const std::string& path, const char* name, std::uint32_t value) {
    const DWORD data = value;
    WriteClassesValue(path, name, REG_DWORD, &data, sizeof data);
}

std::optional<std::uint32_t> ReadClassesDword(const std::string& path, const char* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    // RRF_RT_REG_DWORD makes a value of any other type fail, so a text value such as "60" gives
    // nullopt, as a missing key or value does.
    if (RegGetValueA(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool ClassesKeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void DeleteClassesTree(const std::string& path) {
    // A key that does not exist makes this assertion fail.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str()), ERROR_SUCCESS) << path;
    RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str()); // where the tree's deletion left the key itself
    ASSERT_FALSE(ClassesKeyExists(path)) << path;
}

void AddProvider(const std::string& clsid, const std::string& description, const std::string& progId,
                 const std::string& server) {
    const std::string key = "CLSID\\" + clsid;
    // The class key's own default value also holds the ProgID.
    WriteClassesText(key, nullptr, progId);
    WriteClassesText(key + "\\OLE DB Provider", nullptr, description);
    WriteClassesText(key + "\\ProgID", nullptr, progId);
    WriteClassesText(key + "\\InprocServer32", nullptr, server);
}
