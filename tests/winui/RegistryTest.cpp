// TRegistry against the real registry, with HKEY_LOCAL_MACHINE redirected to a scratch key.
#include "winui/system/Registry.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The key every case works under. HKEY_LOCAL_MACHINE is redirected to the fixture's scratch key,
// so writes here do not reach the real machine key.
const char* const KeyPath = "Software\\PelkRegistryTest";

class RegistryTest : public ::testing::Test {
  protected:
    // Redirects HKEY_LOCAL_MACHINE for each test's lifetime.
    TScratchRegistry FScratch{"Registry"};

    void SetValue(DWORD type, const std::string& bytes) {
        SetRegistryValue(HKEY_LOCAL_MACHINE, KeyPath, "V", type, bytes.data(),
                         static_cast<DWORD>(bytes.size()));
    }
    // The ASSERT ends only this helper, so a caller goes on with the key unopened after a failure.
    static void OpenForReading(TRegistry& registry) {
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKeyReadOnly(KeyPath));
    }
};

// One case of reading value "V". Present false leaves the value out. Type and Bytes are stored
// exactly as given, so a value can have a size that does not fit its type.
struct TReadCase {
    const char* Title;
    bool Present;
    DWORD Type;
    std::string Bytes;
    std::string Expected; // the text read, or the exception's message
    bool Raises;
};

// Stores the case's value as the only value of the key, then reads it with read; gives what
// was read, or the message of the registry exception, and whether it raised.
std::pair<std::string, bool> ReadOutcome(const TReadCase& c,
                                         const std::function<std::string(TRegistry&)>& read) {
    // Deleting and creating the key again makes each case start from an empty key. The delete
    // fails harmlessly when the key does not exist yet.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, KeyPath);
    CreateRegistryKey(HKEY_LOCAL_MACHINE, KeyPath);
    if (c.Present)
        SetRegistryValue(HKEY_LOCAL_MACHINE, KeyPath, "V", c.Type, c.Bytes.data(),
                         static_cast<DWORD>(c.Bytes.size()));
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(KeyPath))
        return {"cannot open the key", true};
    try {
        return {read(registry), false};
    } catch (const ERegistryException& error) {
        // Only registry exceptions are turned into an outcome. Any other exception escapes and
        // fails the test.
        return {error.what(), true};
    }
}

// The four bytes of value in memory order, as the registry stores a REG_DWORD.
std::string Dword(DWORD value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// ReadString gives an empty text for a missing value or a value of no bytes, even a REG_DWORD one.
// It cuts string types at the first NUL and keeps blanks. It leaves REG_EXPAND_SZ unexpanded and
// raises for any other type. The long cases check that a value larger than the first buffer is
// read again at its full size.
TEST_F(RegistryTest, ReadStringCases) {
    const std::vector<TReadCase> cases = {
        {"missing value", false, REG_NONE, "", "", false},
        {"REG_SZ of 0 bytes", true, REG_SZ, "", "", false},
        {"REG_DWORD of 0 bytes", true, REG_DWORD, "", "", false},
        {"REG_SZ", true, REG_SZ, std::string("2.81.1117.0\0", 12), "2.81.1117.0", false},
        {"REG_SZ cut at the first NUL", true, REG_SZ, std::string("ab\0cd\0", 6), "ab", false},
        {"REG_SZ without its NUL", true, REG_SZ, "abc", "abc", false},
        {"REG_SZ with blanks kept", true, REG_SZ, std::string("  2.8  \0", 8), "  2.8  ", false},
        {"REG_EXPAND_SZ left unexpanded", true, REG_EXPAND_SZ, std::string("%SystemRoot%\\x\0", 16),
         "%SystemRoot%\\x", false},
        {"REG_DWORD", true, REG_DWORD, Dword(5), "Invalid data type for 'V'", true},
        {"REG_BINARY", true, REG_BINARY, "xyz", "Invalid data type for 'V'", true},
        {"REG_MULTI_SZ", true, REG_MULTI_SZ, std::string("a\0b\0\0", 5), "Invalid data type for 'V'", true},
        // Longer than the first query's buffer: read again at the value's size.
        {"long REG_SZ", true, REG_SZ, std::string(3000, 'L') + "end" + '\0', std::string(3000, 'L') + "end",
         false},
        {"long REG_EXPAND_SZ cut at the first NUL", true, REG_EXPAND_SZ,
         std::string(700, 'E') + '\0' + std::string(700, 'F') + '\0', std::string(700, 'E'), false},
        {"long REG_BINARY", true, REG_BINARY, std::string(3000, 'B'), "Invalid data type for 'V'", true},
    };
    for (const TReadCase& c : cases)
        EXPECT_EQ(std::make_pair(c.Expected, c.Raises),
                  ReadOutcome(c, [](TRegistry& registry) { return registry.ReadString("V"); }))
            << c.Title;
}

// ReadInteger accepts only a REG_DWORD of exactly four bytes. The value is read as signed, so
// 0xFFFFFFFF gives -1. A wrong size or a missing value raises "Failed to get data", and a wrong
// type raises "Invalid data type", whatever its size. Unlike ReadString, a missing value raises.
TEST_F(RegistryTest, ReadIntegerCases) {
    const std::vector<TReadCase> cases = {
        {"REG_DWORD", true, REG_DWORD, Dword(60), "60", false},
        {"all bits set is -1", true, REG_DWORD, Dword(0xFFFFFFFFu), "-1", false},
        {"missing value", false, REG_NONE, "", "Failed to get data for 'V'", true},
        {"REG_SZ holding a number", true, REG_SZ, std::string("60\0", 3), "Invalid data type for 'V'", true},
        {"REG_BINARY of 4 bytes", true, REG_BINARY, Dword(60), "Invalid data type for 'V'", true},
        {"REG_DWORD of 8 bytes", true, REG_DWORD, Dword(1) + Dword(2), "Failed to get data for 'V'", true},
        {"REG_DWORD of 2 bytes", true, REG_DWORD, std::string("\x3c\0", 2), "Failed to get data for 'V'",
         true},
        {"REG_DWORD of 0 bytes", true, REG_DWORD, "", "Failed to get data for 'V'", true},
        {"REG_BINARY of 8 bytes", true, REG_BINARY, Dword(1) + Dword(2), "Invalid data type for 'V'", true},
        {"REG_SZ longer than a DWORD", true, REG_SZ, std::string("123456789\0", 10),
         "Invalid data type for 'V'", true},
    };
    for (const TReadCase& c : cases)
        EXPECT_EQ(
            std::make_pair(c.Expected, c.Raises),
            ReadOutcome(c, [](TRegistry& registry) { return std::to_string(registry.ReadInteger("V")); }))
            << c.Title;
}

// WriteString stores REG_SZ with its terminating NUL, 11 bytes for the 10 characters, and keeps
// blanks. WriteInteger stores -1 as the REG_DWORD 0xFFFFFFFF, and both values read back unchanged.
TEST_F(RegistryTest, WritesStoreStringsAndDwords) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(KeyPath, true));
    registry.WriteString("S", " dbnetlib ");
    registry.WriteInteger("D", -1);
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(GetRegistryValue(HKEY_LOCAL_MACHINE, KeyPath, "S", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_EQ(std::string(" dbnetlib \0", 11), data);
    ASSERT_TRUE(GetRegistryValue(HKEY_LOCAL_MACHINE, KeyPath, "D", type, data));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(Dword(0xFFFFFFFFu), data);
    EXPECT_EQ(" dbnetlib ", registry.ReadString("S"));
    EXPECT_EQ(-1, registry.ReadInteger("D"));
}

// A key opened read-only refuses writes. Each refusal raises with the value's name, and nothing is
// stored.
TEST_F(RegistryTest, RefusedWritesRaise) {
    CreateRegistryKey(HKEY_LOCAL_MACHINE, KeyPath);
    TRegistry registry;
    OpenForReading(registry);
    try {
        registry.WriteString("DSQUERY", "x");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ("Failed to set data for 'DSQUERY'", error.what());
    }
    try {
        registry.WriteInteger("SPTimeout", 1);
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ("Failed to set data for 'SPTimeout'", error.what());
    }
    DWORD type = 0;
    std::string data;
    EXPECT_FALSE(GetRegistryValue(HKEY_LOCAL_MACHINE, KeyPath, "DSQUERY", type, data));
}

// A read-only open of a missing path fails with ERROR_FILE_NOT_FOUND and leaves no current key. It
// also creates no intermediate key, and neither does OpenKey without creation.
TEST_F(RegistryTest, OpeningReadOnlyNeverCreates) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.OpenKeyReadOnly("Software\\Missing\\Deeper"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, registry.LastError());
    EXPECT_EQ(nullptr, registry.CurrentKey());
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "Software\\Missing"));
    EXPECT_FALSE(registry.OpenKey("Software\\Missing\\Deeper", false));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "Software\\Missing"));
}

// A new TRegistry starts with KEY_ALL_ACCESS on HKEY_CURRENT_USER. Opening with creation makes
// every missing level of the path at once. After CloseKey there is no current key until the next
// open.
TEST_F(RegistryTest, OpeningWithCreationMakesEveryMissingKey) {
    TRegistry registry;
    EXPECT_EQ(static_cast<REGSAM>(KEY_ALL_ACCESS), registry.Access());
    EXPECT_EQ(HKEY_CURRENT_USER, registry.RootKey());
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey("Software\\MicroSoft\\MSSQLServer\\Client\\ConnectTo", true));
    EXPECT_EQ(ERROR_SUCCESS, registry.LastError());
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "Software\\MicroSoft\\MSSQLServer\\Client\\ConnectTo"));
    registry.WriteString("DSQUERY", "DBNETLIB");
    registry.CloseKey();
    EXPECT_EQ(nullptr, registry.CurrentKey());
    ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\MicroSoft\\MSSQLServer\\Client\\ConnectTo"));
    EXPECT_EQ("DBNETLIB", registry.ReadString("DSQUERY"));
}

// A path that starts with a backslash is taken from the root, and CurrentPath drops that
// backslash. A path without one is taken from the open key, so "CLSID\{A}\ProgID" opened under
// \CLSID\{A} reaches the nested key.
TEST_F(RegistryTest, LeadingBackslashStartsAtTheRoot) {
    CreateRegistryKey(HKEY_LOCAL_MACHINE, "CLSID\\{A}\\ProgID");
    CreateRegistryKey(HKEY_LOCAL_MACHINE, "CLSID\\{A}\\CLSID\\{A}\\ProgID");
    SetRegistryString(HKEY_LOCAL_MACHINE, "CLSID\\{A}\\ProgID", "", "From the root");
    SetRegistryString(HKEY_LOCAL_MACHINE, "CLSID\\{A}\\CLSID\\{A}\\ProgID", "", "Nested");
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\CLSID\\{A}"));
    EXPECT_EQ("CLSID\\{A}", registry.CurrentPath());
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\CLSID\\{A}\\ProgID"));
    EXPECT_EQ("From the root", registry.ReadString(""));
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\CLSID\\{A}"));
    ASSERT_TRUE(registry.OpenKeyReadOnly("CLSID\\{A}\\ProgID")); // relative to the open key
    EXPECT_EQ("Nested", registry.ReadString(""));
}

// Changing the root closes the open key and clears its path, so later reads cannot act on a key
// under the old root.
TEST_F(RegistryTest, ChangingTheRootClosesTheKey) {
    CreateRegistryKey(HKEY_LOCAL_MACHINE, KeyPath);
    TRegistry registry;
    OpenForReading(registry);
    EXPECT_NE(nullptr, registry.CurrentKey());
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_EQ(nullptr, registry.CurrentKey());
    EXPECT_EQ("", registry.CurrentPath());
}

} // namespace
