// DLLs made by the cross linker: exports by name, by ordinal only and forwarded, and imports.
#include "tests/pe/ReaderTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using Texts = std::vector<std::string>;

std::string Fixture(const std::string& name) {
    return std::string(PELK_FIXTURE_DIR) + "/" + name;
}

// Export lines without their address column.
Texts NamesAndOrdinals(const TPEFileInfo& reader) {
    Texts lines;
    for (const std::string& line : LinesOf(reader.GetExportList()))
        lines.push_back(line.substr(0, line.rfind('\t')));
    return lines;
}

const Texts kNetLibExports = {"ConnectionClose\t2", "ConnectionError\t6", "ConnectionOpen\t1",
                              "ConnectionRead\t3",  "ConnectionWrite\t4", "ConnectionWriteOOB\t5"};

std::uint32_t FileU32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

} // namespace

TEST(FixtureDll, ClientNetworkLibrariesExportConnectionWriteOOB) {
    for (const char* name : {"fx_netlib.dll", "fx_netlib_nover.dll", "fx_netlib_fixedver.dll"}) {
        TPEFileInfo reader(Fixture(name), nmDecimal);
        EXPECT_TRUE(reader.IsPE()) << name;
        EXPECT_TRUE(reader.IsMZ()) << name;
        EXPECT_EQ(reader.GetMachineName(), "Intel 80386") << name;
        EXPECT_EQ(NamesAndOrdinals(reader), kNetLibExports) << name;
        const Texts lines = LinesOf(reader.GetExportList());
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("ConnectionWriteOOB") != std::string::npos;
        })) << name;
    }
}

TEST(FixtureDll, HexModeWritesSixteenDigits) {
    TPEFileInfo decimal(Fixture("fx_netlib.dll"), nmDecimal);
    TPEFileInfo hex(Fixture("fx_netlib.dll"), nmHex);
    ASSERT_EQ(hex.GetExportList().Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const std::string& line = decimal.GetExportList()[i];
        const std::string name = line.substr(0, line.find('\t'));
        const std::int32_t ordinal = std::stoi(line.substr(name.size() + 1));
        const std::int32_t address = std::stoi(line.substr(line.rfind('\t') + 1));
        EXPECT_EQ(hex.GetExportList()[i],
                  name + "\t" + hex.FormatNumber(ordinal) + "\t" + hex.FormatNumber(address));
    }
}

TEST(FixtureDll, OrdinaryDllHasNoClientLibraryExport) {
    TPEFileInfo reader(Fixture("fx_plain.dll"), nmDecimal);
    EXPECT_EQ(NamesAndOrdinals(reader), (Texts{"OtherRoutine\t2", "PlainRoutine\t1"}));
}

TEST(FixtureDll, OrdinalOnlyExportsGiveNoLine) {
    TPEFileInfo reader(Fixture("fx_noname.dll"), nmDecimal);
    EXPECT_EQ(NamesAndOrdinals(reader), (Texts{"NamedFirst\t1", "NamedLast\t4"}));
}

TEST(FixtureDll, ForwardedExportShowsTheRvaOfItsForwarderText) {
    const std::string path = Fixture("fx_forward.dll");
    TPEFileInfo reader(path, nmDecimal);
    ASSERT_EQ(NamesAndOrdinals(reader), (Texts{"ForwardedTicks\t2", "LocalRoutine\t1"}));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t optional = FileU32(bytes, 60) + 24;
    const std::uint32_t exportRva = FileU32(bytes, optional + 96);
    const std::uint32_t exportSize = FileU32(bytes, optional + 100);
    const std::string& line = reader.GetExportList()[0];
    const auto forwarder = static_cast<std::uint32_t>(std::stoul(line.substr(line.rfind('\t') + 1)));
    EXPECT_GE(forwarder, exportRva);
    EXPECT_LT(forwarder, exportRva + exportSize);
}

TEST(FixtureDll, ImportsByNameAndByOrdinal) {
    TPEFileInfo reader(Fixture("fx_importer.dll"), nmDecimal);
    const TStringList& imports = reader.GetImportList();
    Texts names;
    for (int i = 0; i < imports.Count(); ++i)
        names.push_back(imports[i]);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareText(a, b) < 0;
    }));
    const int noname = imports.IndexOf("fx_noname.dll");
    ASSERT_GE(noname, 0);
    const Texts items = ItemsOf(ImportAt(reader, noname));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(std::find(items.begin(), items.end(), "2:") != items.end()); // Hidden2, by ordinal
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const std::string& item) {
        return item.size() > 11 && item.compare(item.size() - 11, 11, ":NamedFirst") == 0;
    }));
    for (const char* dll : {"user32.dll", "advapi32.dll", "kernel32.dll"}) {
        const int index = imports.IndexOf(dll);
        ASSERT_GE(index, 0) << dll;
        EXPECT_GT(ImportAt(reader, index).Count(), 0) << dll;
    }
}

#ifdef _WIN32
// The loader's view of the exports the reader finds. The process loads the build of the same
// sources for its own processor: the 32-bit file itself in a 32-bit process, whose addresses are
// then the very RVAs the loader resolves; its 64-bit twin in a 64-bit process, where names and
// ordinals must still pair up as the reader says, while the addresses are the twin's own (the
// reader reads the 32-bit layout only; the objdump cross-check covers its addresses there).
TEST(FixtureDll, AddressesAreTheRvasTheLoaderFinds) {
    constexpr bool loadsTheFileRead = sizeof(void*) == 4;
    for (const char* name : {"fx_netlib.dll", "fx_plain.dll", "fx_noname.dll"}) {
        const std::string loaded = std::string(PELK_LOADER_FIXTURE_DIR) + "/" + name;
        HMODULE module = LoadLibraryExA(loaded.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_NE(module, nullptr) << loaded;
        TPEFileInfo reader(Fixture(name), nmDecimal);
        const Texts lines = LinesOf(reader.GetExportList());
        ASSERT_FALSE(lines.empty()) << name;
        for (const std::string& line : lines) {
            const std::string routine = line.substr(0, line.find('\t'));
            const int ordinal = std::stoi(line.substr(routine.size() + 1));
            const auto address = static_cast<std::uintptr_t>(std::stoul(line.substr(line.rfind('\t') + 1)));
            const auto base = reinterpret_cast<std::uintptr_t>(module);
            const auto byName = reinterpret_cast<std::uintptr_t>(GetProcAddress(module, routine.c_str()));
            const auto byOrdinal = reinterpret_cast<std::uintptr_t>(
                GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(ordinal))));
            EXPECT_NE(byName, 0u) << line;
            EXPECT_EQ(byOrdinal, byName) << line;
            if (loadsTheFileRead) {
                EXPECT_EQ(byName, base + address) << line;
            }
        }
        FreeLibrary(module);
    }
}
#endif

TEST(FixtureDll, ReadingADllTakesAHandfulOfSystemReads) {
    // Headers, import and export tables of a small DLL lie in a few blocks of the stream's
    // cache: each is taken from the file once, however many fields the reader reads there.
    for (const char* name :
         {"fx_netlib.dll", "fx_plain.dll", "fx_noname.dll", "fx_forward.dll", "fx_importer.dll"}) {
        const std::string path = Fixture(name);
        const TPEFileInfo reader(path, nmDecimal);
        const TStreamStatistics& statistics = reader.GetStreamStatistics();
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        const auto size = static_cast<std::int64_t>(file.tellg());
        EXPECT_LE(statistics.ReadCalls, 4) << name;
        EXPECT_LE(statistics.BytesRead, size / 2) << name;
        EXPECT_GT(statistics.BytesDelivered, 0) << name;
    }
}
