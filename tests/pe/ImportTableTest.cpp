// The import table: entries per DLL, their items, and the walks' ends.
#include "tests/pe/PEFileInfoTestAccess.h"
#include "tests/pe/ReaderTestUtil.h"

#include <gtest/gtest.h>

namespace {

// File offset at which these tests write the import descriptor array. Each descriptor is 20 bytes,
// with OriginalFirstThunk at +0 and Name at +12. The array written here is one descriptor per DLL
// plus a zero one, so with a single DLL the DLL name starts at kDescriptors + 40.
constexpr std::size_t kDescriptors = Layout::SectionRaw;

using Texts = std::vector<std::string>;

// A named import sets only the hint and the name. The thunk word is 0 and the ordinal flag is
// false.
ThunkSpec ByName(std::uint16_t hint, const std::string& name) {
    return {0, false, hint, name};
}
// An ordinal import keeps the whole thunk word, flag bit included. The ordinal case below shows
// that the reader takes only its low 16 bits.
ThunkSpec ByOrdinal(std::uint32_t thunk) {
    return {thunk, true, 0, ""};
}

// Builds the default sectioned image, writes the descriptors for dlls at kDescriptors and reads
// the image back through a temporary file.
std::unique_ptr<TPEFileInfo> ReadImports(const std::vector<DllImportSpec>& dlls) {
    PEImage image = MakePE(DefaultSections());
    WriteImports(image, kDescriptors, dlls);
    return ReadImage(image);
}

// Returns the import list's texts in list order. It also checks that each entry's attached
// TImportExport carries the same DLL name as its text.
Texts DllNamesOf(const TPEFileInfo& reader) {
    Texts names;
    for (int i = 0; i < reader.GetImportList().Count(); ++i) {
        EXPECT_EQ(ImportAt(reader, i).FDllName, reader.GetImportList()[i]);
        names.push_back(reader.GetImportList()[i]);
    }
    return names;
}

} // namespace

TEST(ImportTable, NoImports) {
    struct Case {
        const char* what;
        // 0xFFFFFFFF is only a marker. It is never written, so the RVA that WriteImports set
        // stays.
        std::uint32_t directoryRva; // 0xFFFFFFFF: as written
        bool firstNameZero;
    };
    const Case cases[] = {
        {"directory RVA 0", 0, false},
        {"directory RVA in no section", 0x90000, false},
        {"first descriptor with Name 0", 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases) {
        PEImage image = MakePE(DefaultSections());
        WriteImports(image, kDescriptors, {{"kernel32.dll", {ByName(1, "Sleep")}}});
        if (c.directoryRva != 0xFFFFFFFFu)
            image.Put32(Layout::ImportDirectoryRva, c.directoryRva);
        // Zeroing the Name field of the first descriptor ends the descriptor walk before any entry
        // is made.
        if (c.firstNameZero)
            image.Put32(kDescriptors + 12, 0);
        EXPECT_EQ(ReadImage(image)->GetImportList().Count(), 0) << c.what;
    }
}

// Descriptors are written in the order user32, advapi32, kernel32, but the list comes out in name
// order. Items keep their thunk order within a DLL. An ordinal import has an empty name, which
// gives "7:".
TEST(ImportTable, EntriesAreSortedByDllName) {
    auto reader = ReadImports({{"user32.dll", {ByName(1, "MessageBoxA")}},
                               {"advapi32.dll", {ByName(2, "RegCloseKey")}},
                               {"kernel32.dll", {ByName(3, "Sleep"), ByOrdinal(7)}}});
    EXPECT_EQ(DllNamesOf(*reader), (Texts{"advapi32.dll", "kernel32.dll", "user32.dll"}));
    EXPECT_EQ(ItemsOf(ImportAt(*reader, 0)), Texts{"2:RegCloseKey"});
    EXPECT_EQ(ItemsOf(ImportAt(*reader, 1)), (Texts{"3:Sleep", "7:"}));
    EXPECT_EQ(ItemsOf(ImportAt(*reader, 2)), Texts{"1:MessageBoxA"});
}

// Names are matched without regard to case. The first spelling seen ("KERNEL32.dll") names the
// entry. Items from later matching descriptors are appended in descriptor order: A1, A2, then
// ordinal 5, then C1.
TEST(ImportTable, NamesDifferingInCaseShareTheFirstDescriptorsEntry) {
    auto reader = ReadImports({{"KERNEL32.dll", {ByName(1, "A1"), ByName(2, "A2")}},
                               {"ntdll.dll", {ByName(9, "N")}},
                               {"kernel32.DLL", {ByOrdinal(5)}},
                               {"Kernel32.Dll", {ByName(3, "C1")}}});
    EXPECT_EQ(DllNamesOf(*reader), (Texts{"KERNEL32.dll", "ntdll.dll"}));
    EXPECT_EQ(ItemsOf(ImportAt(*reader, 0)), (Texts{"1:A1", "2:A2", "5:", "3:C1"}));
}

TEST(ImportTable, ThunkArrayIsOriginalFirstThunkUnlessItIsZero) {
    // Going by the test's name, the third field true fills OriginalFirstThunk. False leaves it 0,
    // so the reader has to walk FirstThunk instead.
    DllImportSpec viaOriginal{"a.dll", {ByName(1, "Original")}, true};
    DllImportSpec viaFirst{"b.dll", {ByName(2, "First")}, false};
    auto reader = ReadImports({viaOriginal, viaFirst});
    EXPECT_EQ(ItemsOf(ImportAt(*reader, 0)), Texts{"1:Original"});
    EXPECT_EQ(ItemsOf(ImportAt(*reader, 1)), Texts{"2:First"});
}

// Ordinals are the low 16 bits taken unsigned, so 0xFFFF gives 65535. Hints are taken as signed
// 16-bit values, so 0xFFFF gives -1 and 0x8000 gives -32768. A named import with an empty name
// prints exactly like ordinal 1.
TEST(ImportTable, OrdinalsAndHintsAreWidened) {
    struct Case {
        ThunkSpec thunk;
        const char* item;
    };
    const Case cases[] = {
        {ByOrdinal(0x0010), "16:"},
        {ByOrdinal(0x7ABC0010), "16:"}, // bits 16 to 30 are ignored
        {ByOrdinal(0xFFFF), "65535:"},
        {ByOrdinal(0), "0:"},
        {ByName(0xFFFF, "H"), "-1:H"},
        {ByName(0x8000, "H"), "-32768:H"},
        {ByName(0x7FFF, "H"), "32767:H"},
        {ByName(0x0001, ""), "1:"}, // an empty name, like an import by ordinal
    };
    for (const Case& c : cases) {
        auto reader = ReadImports({{"x.dll", {c.thunk}}});
        // ASSERT rather than EXPECT, because ImportAt on an empty list would read past its end.
        ASSERT_EQ(reader->GetImportList().Count(), 1);
        EXPECT_EQ(ItemsOf(ImportAt(*reader, 0)), Texts{c.item}) << c.item;
    }
}

// DLL names are kept up to 1024 bytes and routine names up to 256 bytes. The 1023-byte and
// 255-byte names stay whole, while the 1100-byte and 300-byte names are cut to 1024 and 256.
TEST(ImportTable, NameWindows) {
    const std::string routine255(255, 'r'), routine300(300, 's');
    const std::string dll1023(1023, 'd'), dll1100(1100, 'e');
    // The second DLL has no thunks, yet it still gets a list entry.
    auto reader = ReadImports({{dll1023, {ByName(1, routine255), ByName(2, routine300)}}, {dll1100, {}}});
    EXPECT_EQ(DllNamesOf(*reader), (Texts{dll1023, dll1100.substr(0, 1024)}));
    EXPECT_EQ(ItemsOf(ImportAt(*reader, 0)), (Texts{"1:" + routine255, "2:" + routine300.substr(0, 256)}));
}

TEST(ImportTable, NamesEndingAtTheEndOfTheFile) {
    // The last hint/name entry is the last thing written: its NUL is the file's last byte.
    PEImage image = MakePE(DefaultSections());
    WriteImports(image, kDescriptors, {{"last.dll", {ByName(4, "Final")}}});
    // Precondition for the cut below: the terminating NUL must be the final byte.
    ASSERT_EQ(image.Bytes().back(), 0);
    EXPECT_EQ(ItemsOf(ImportAt(*ReadImage(image), 0)), Texts{"4:Final"});
    // Cut inside the name: the bytes that could be read.
    image.Resize(image.Size() - 3);
    EXPECT_EQ(ItemsOf(ImportAt(*ReadImage(image), 0)), Texts{"4:Fin"});
}

TEST(ImportTable, DescriptorEndingWithTheFileIsNotUsed) {
    // The DLL name and thunks lie before the descriptors, so that a descriptor can end the file.
    for (std::size_t extra : {0, 1}) {
        PEImage image = MakePE(DefaultSections());
        // "end.dll" plus its NUL takes exactly 8 bytes, so the thunk array starts directly after
        // it.
        const std::size_t name = kDescriptors;
        image.PutText(name, "end.dll");
        image.Put32(name + 8, 0x80000003u); // thunk array: one ordinal, then 0
        image.Put32(name + 12, 0);
        const std::size_t descriptor = name + 16;
        // Adding Layout::Delta turns a file offset in the first section into its RVA.
        image.Put32(Layout::ImportDirectoryRva, descriptor + Layout::Delta);
        image.Put32(descriptor + 0, name + 8 + Layout::Delta);
        image.Put32(descriptor + 12, name + Layout::Delta);
        // With extra 0 the 20-byte descriptor ends on the file's last byte and yields no entry.
        // One more byte makes it count.
        image.Resize(descriptor + 20 + extra);
        auto reader = ReadImage(image);
        EXPECT_EQ(reader->GetImportList().Count(), extra == 0 ? 0 : 1) << extra;
    }
}

TEST(ImportTable, ThunkEndingWithTheFileIsNotUsed) {
    for (std::size_t extra : {0, 1}) {
        PEImage image = MakePE(DefaultSections());
        WriteImports(image, kDescriptors, {{"t.dll", {ByOrdinal(1), ByOrdinal(2)}}});
        // Thunk array of t.dll: right behind the name, which follows the two descriptors.
        const std::size_t thunks = kDescriptors + 40 + 6;
        // 8 bytes hold the two thunks, so the zero terminator is cut off in both rounds. With
        // extra 0 the second thunk ends the file and is dropped.
        image.Resize(thunks + 8 + extra);
        auto reader = ReadImage(image);
        ASSERT_EQ(reader->GetImportList().Count(), 1);
        EXPECT_EQ(ItemsOf(ImportAt(*reader, 0)), extra == 0 ? Texts{"1:"} : (Texts{"1:", "2:"})) << extra;
    }
}

TEST(ImportTable, ThunkArrayAtOrBeyondTheEndGivesNoItems) {
    for (std::uint32_t at : {0x0u, 0x100u, 0x7FFFu}) {
        PEImage image = MakePE(DefaultSections());
        WriteImports(image, kDescriptors, {{"far.dll", {ByOrdinal(1)}}});
        const std::uint32_t end = static_cast<std::uint32_t>(image.Size());
        // Points OriginalFirstThunk at the end of the file (at 0) or beyond it. The DLL entry
        // survives with no items.
        image.Put32(kDescriptors + 0, end + at + Layout::Delta);
        auto reader = ReadImage(image);
        ASSERT_EQ(reader->GetImportList().Count(), 1);
        EXPECT_EQ(ImportAt(*reader, 0).Count(), 0) << at;
    }
}

TEST(ImportTable, ReadNameAtAndReadImportThunksRestoreThePosition) {
    PEImage image = MakePE(DefaultSections());
    WriteImports(image, kDescriptors, {{"pos.dll", {ByName(1, "One"), ByOrdinal(2)}}});
    TempFile file(image);
    TPEFileInfo reader(file.Path(), nmDecimal);
    TPEFileInfoTestAccess access(reader);

    // Arbitrary positions, used to prove that each call puts the stream back where it found it.
    access.Stream().SetPosition(123);
    // kDescriptors + 40 is where the DLL name follows the descriptor and its zero terminator.
    EXPECT_EQ(access.ReadNameAt(kDescriptors + 40), "pos.dll");
    EXPECT_EQ(access.Stream().Position(), 123);

    TPEFileInfo::TImportDescriptor descriptor{};
    // Copies the raw 20 bytes of the first descriptor so the thunk walk can be run on its own.
    for (std::size_t i = 0; i < descriptor.size(); ++i)
        descriptor[i] = image.Bytes()[kDescriptors + i];
    TImportExport imports;
    access.Stream().SetPosition(77);
    access.ReadImportThunks(descriptor, Layout::Delta, imports, 100);
    EXPECT_EQ(access.Stream().Position(), 77);
    EXPECT_EQ(ItemsOf(imports), (Texts{"1:One", "2:"}));

    // The walk's item bound: it stops adding once the bound is used up.
    TImportExport bounded;
    // A bound of 1 keeps only the first thunk's item. The position is still restored.
    access.ReadImportThunks(descriptor, Layout::Delta, bounded, 1);
    EXPECT_EQ(ItemsOf(bounded), Texts{"1:One"});
    EXPECT_EQ(access.Stream().Position(), 77);
}

TEST(ImportTable, EveryRvaUsesTheDirectorySectionsDelta) {
    // The second section maps RVA 0x8000 to file offset 0x3000. The import directory itself lies
    // in the first section.
    PEImage image = MakePE({{Layout::SectionRva, 0x1000, Layout::SectionRaw}, {0x8000, 0x1000, 0x3000}});
    WriteImports(image, kDescriptors, {{"first.dll", {ByOrdinal(1)}}});
    image.Put32(kDescriptors + 12, 0x8000); // the DLL name, in the second section
    // The Name RVA 0x8000 falls in the second section, yet the reader resolves it with the first
    // section's delta and reads "single.dll" here. Mapping through the second section would have
    // read "own.dll" at 0x3000.
    image.PutText(0x8000 - Layout::Delta, "single.dll");
    image.PutText(0x3000, "own.dll");
    auto reader = ReadImage(image);
    EXPECT_EQ(DllNamesOf(*reader), Texts{"single.dll"});
}
