// Damaged files whose counts would make the reader's work or memory grow far beyond the file.
#include "tests/pe/AllocationProbe.h"
#include "base/Exceptions.h"
#include "tests/pe/ReaderTestUtil.h"

#include <gtest/gtest.h>

namespace {
constexpr std::size_t kTables = Layout::SectionRaw;

// Two exports, "A" and "B", under a directory that claims the given counts: functions at +40,
// name pointers at +48, ordinals at +56.
PEImage ClaimingExports(std::uint32_t functions, std::uint32_t names) {
    PEImage image = MakePE(DefaultSections());
    ExportSpec spec{1, {"A", "B"}, {0, 1}, {1, 2}};
    spec.NumberOfFunctions = functions;
    spec.NumberOfNames = names;
    WriteExports(image, kTables, spec);
    return image;
}
} // namespace

TEST(HostileFile, HugeExportCountsFailWithoutAHugeReserve) {
    // Where the ordinal or name-pointer table cannot lie inside the file, the read error comes
    // before anything is reserved for the lines: room by a file's size would be megabytes here.
    constexpr std::size_t kLarge = 1 << 20;
    constexpr std::uint32_t kPastTheEnd = kLarge + Layout::Delta;
    struct Case {
        const char* what;
        std::uint32_t functions, names;
        std::uint32_t ordinalsRva, namesRva; // 0: as written
        std::size_t fileSize;                // 0: as written, about 1.1 KB
    };
    const auto ordinalsLeft = static_cast<std::uint32_t>(kLarge - (kTables + 56));
    const Case cases[] = {
        {"both near 2^31", 0x7FFFFFF0u, 0x7FFFFFFFu, 0, 0, 0},
        {"2^31 - 1 each", 0x7FFFFFFFu, 0x7FFFFFFFu, 0, 0, 0},
        {"ten million", 10000000u, 10000000u, 0, 0, 0},
        {"2^31 - 1 each in a larger file", 0x7FFFFFFFu, 0x7FFFFFFFu, 0, 0, kLarge},
        {"the ordinal table ends one entry past the end", ordinalsLeft / 2 + 1, ordinalsLeft / 2 + 1, 0, 0,
         kLarge},
        {"ordinal table past the end", 1000, 1000, kPastTheEnd, 0, kLarge},
        {"name-pointer table past the end", 100000, 100000, 0, kPastTheEnd - 8, kLarge},
        {"name-pointer table climbing from a negative offset past the end", 400000, 400000, 0,
         Layout::Delta - 8, kLarge},
    };
    for (const Case& c : cases) {
        PEImage image = ClaimingExports(c.functions, c.names);
        if (c.ordinalsRva)
            image.Put32(kTables + 36, c.ordinalsRva);
        if (c.namesRva)
            image.Put32(kTables + 32, c.namesRva);
        if (c.fileSize)
            image.Resize(c.fileSize);
        TempFile file(image);
        AllocationProbe::Reset();
        try {
            TPEFileInfo reader(file.Path(), nmDecimal);
            ADD_FAILURE() << c.what << ": reader built";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Stream read error") << c.what;
        }
        EXPECT_LT(AllocationProbe::LargestRequest(), 64u * 1024u) << c.what;
        EXPECT_LT(AllocationProbe::TotalRequested(), 256u * 1024u) << c.what;
    }
}

TEST(HostileFile, LinesTheMemoryCannotHoldFailBeforeTheTablesAreRead) {
    // Tables that lie inside the file, as 2^31 - 1 ordinals do in a file of 5 GB; the memory
    // here takes no request over 1 MiB, so it cannot hold room for 200000 lines.
    constexpr std::size_t kFileSize = 1 << 20;
    PEImage image = ClaimingExports(200000, 200000);
    image.Resize(kFileSize);
    TempFile file(image);
    const AllocationProbe::RequestLimit limit(kFileSize);
    AllocationProbe::Reset();
    EXPECT_THROW(TPEFileInfo(file.Path(), nmDecimal), std::bad_alloc);
    // Nothing of the tables was gathered: the ordinals alone would take 400 KB.
    EXPECT_LT(AllocationProbe::TotalRequested(), 64u * 1024u);
}

TEST(HostileFile, LargeSoundExportTableReadsEveryLine) {
    // A sound table needs ten bytes of file per named export: it lies inside the file, and
    // every line gets its room.
    PEImage image = MakePE(DefaultSections());
    const std::size_t entries = 600;
    ExportSpec spec;
    for (std::size_t i = 0; i < entries; ++i) {
        spec.Names.push_back("E" + std::to_string(i));
        spec.Ordinals.push_back(static_cast<std::uint16_t>(i));
        spec.Functions.push_back(static_cast<std::uint32_t>(i));
    }
    WriteExports(image, kTables, spec);
    auto reader = ReadImage(image);
    EXPECT_EQ(reader->GetExportList().Count(), static_cast<int>(entries));
    // Four reads per export, but the tables come from the file in a few blocks.
    EXPECT_GT(reader->GetStreamStatistics().BytesDelivered, static_cast<std::int64_t>(10 * entries));
    EXPECT_LE(reader->GetStreamStatistics().ReadCalls, 10);
}

TEST(HostileFile, DescriptorsSharingOneLongThunkArrayStayLinear) {
    // 1 MiB: 4096 descriptors that all name one DLL and one array of ~240000 ordinal thunks.
    // Unbounded, the walk would ask for about 10^9 items.
    constexpr std::size_t kFileSize = 1 << 20;
    constexpr std::size_t kDescriptorCount = 4096;
    PEImage image = MakePE({{Layout::SectionRva, 0x200000, Layout::SectionRaw}});
    const std::size_t name = kTables + 20 * (kDescriptorCount + 1);
    const std::size_t array = name + 16;
    const std::size_t thunks = (kFileSize - 4 - array) / 4;
    image.Put32(Layout::ImportDirectoryRva, kTables + Layout::Delta);
    image.PutText(name, "shared.dll");
    for (std::size_t d = 0; d < kDescriptorCount; ++d) {
        image.Put32(kTables + 20 * d + 0, array + Layout::Delta);
        image.Put32(kTables + 20 * d + 12, name + Layout::Delta);
    }
    for (std::size_t t = 0; t < thunks; ++t)
        image.Put32(array + 4 * t, 0x80000000u | static_cast<std::uint32_t>(t & 0xFFFF));
    image.Resize(kFileSize);

    TempFile file(image);
    AllocationProbe::Reset();
    TPEFileInfo reader(file.Path(), nmDecimal);
    ASSERT_EQ(reader.GetImportList().Count(), 1);
    const TImportExport& shared = ImportAt(reader, 0);
    // No more items than the file could hold as distinct thunks: file size / 4.
    EXPECT_EQ(shared.Count(), static_cast<int>(kFileSize / 4));
    EXPECT_EQ(shared.Item(0)->FHintOrdinal, 0);
    EXPECT_EQ(shared.Item(static_cast<int>(thunks))->FHintOrdinal, 0); // the second descriptor starts over
    EXPECT_LT(AllocationProbe::TotalRequested(), 64u * kFileSize);
}

TEST(HostileFile, ManyDistinctDllNamesAreEachLookedUpOnce) {
    // 20000 descriptors, each naming a DLL of its own and importing nothing.
    constexpr std::size_t kCount = 20000;
    PEImage image = MakePE({{Layout::SectionRva, 0x200000, Layout::SectionRaw}});
    const std::size_t names = kTables + 20 * (kCount + 1);
    image.Put32(Layout::ImportDirectoryRva, kTables + Layout::Delta);
    for (std::size_t d = 0; d < kCount; ++d) {
        const std::size_t at = names + 12 * d;
        std::string dll = "d" + std::to_string(100000 + d) + ".dll";
        if (d % 2)
            dll[0] = 'D'; // every second one in capitals: still a name of its own
        image.PutText(at, dll);
        image.Put32(kTables + 20 * d + 0, names + 12 * kCount + Layout::Delta); // an empty thunk array
        image.Put32(kTables + 20 * d + 12, at + Layout::Delta);
    }
    image.Resize(names + 12 * kCount + 8);
    auto reader = ReadImage(image);
    const TStringList& imports = reader->GetImportList();
    ASSERT_EQ(imports.Count(), static_cast<int>(kCount));
    EXPECT_EQ(imports[0], "d100000.dll");
    EXPECT_EQ(imports[1], "D100001.dll");
    EXPECT_EQ(imports[static_cast<int>(kCount) - 1], "D119999.dll");
}
