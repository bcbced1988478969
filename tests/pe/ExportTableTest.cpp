// The export table: its lines, their order and the failures of damaged tables.
#include "base/Exceptions.h"
#include "tests/pe/ReaderTestUtil.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kDirectory = Layout::SectionRaw;

std::vector<std::string> ExportsOf(const ExportSpec& spec, TNumberMode mode = nmDecimal) {
    PEImage image = MakePE(DefaultSections());
    WriteExports(image, kDirectory, spec);
    return LinesOf(ReadImage(image, mode)->GetExportList());
}

using Lines = std::vector<std::string>;

} // namespace

TEST(ExportTable, LineHoldsNameOrdinalAndAddressInBothModes) {
    ExportSpec spec{1, {"ConnectionWriteOOB"}, {6}, {0, 0, 0, 0, 0, 0, 0x1234}};
    EXPECT_EQ(ExportsOf(spec, nmDecimal), Lines{"ConnectionWriteOOB\t7\t4660"});
    EXPECT_EQ(ExportsOf(spec, nmHex), Lines{"ConnectionWriteOOB\t0000000000000007\t0000000000001234"});
}

TEST(ExportTable, EachNameCarriesTheAddressItsOrdinalSelects) {
    EXPECT_EQ(ExportsOf({1, {"A", "B"}, {1, 0}, {0x100, 0x200}}), (Lines{"A\t2\t512", "B\t1\t256"}));
}

TEST(ExportTable, LinesAreSortedWithoutRegardToCase) {
    EXPECT_EQ(ExportsOf({1, {"Zeta", "alpha", "Beta"}, {0, 1, 2}, {1, 2, 3}}),
              (Lines{"alpha\t2\t2", "Beta\t3\t3", "Zeta\t1\t1"}));
}

TEST(ExportTable, OrdinalAndAddressWrapAsSigned32BitNumbers) {
    EXPECT_EQ(ExportsOf({0x7FFFFFFF, {"Wrap"}, {1}, {0, 0x80000000u}}),
              Lines{"Wrap\t-2147483648\t-2147483648"});
    EXPECT_EQ(ExportsOf({-5, {"Below"}, {2}, {0, 0, 0xFFFFFFFFu}}), Lines{"Below\t-3\t-1"});
    EXPECT_EQ(ExportsOf({1, {"Top"}, {0xFFFF}, std::vector<std::uint32_t>(0x10000, 9)}),
              Lines{"Top\t65536\t9"});
}

TEST(ExportTable, LineCountIsTheSmallerOfTheTwoCounts) {
    struct Case {
        const char* what;
        ExportSpec spec;
        Lines lines;
    };
    ExportSpec byOrdinalToo{1, {"N0", "N1"}, {0, 3}, {10, 11, 12, 13}};
    ExportSpec fewerFunctions{1, {"N0", "N1", "N2"}, {0, 1, 0}, {10, 11, 12}};
    fewerFunctions.NumberOfFunctions = 2;
    ExportSpec noNames{1, {"N0"}, {0}, {10}};
    noNames.NumberOfNames = 0;
    ExportSpec noFunctions{1, {"N0"}, {0}, {10}};
    noFunctions.NumberOfFunctions = 0;
    ExportSpec negative{1, {"N0"}, {0}, {10}};
    negative.NumberOfNames = 0x80000000u;
    const Case cases[] = {
        {"some routines exported by ordinal only", byOrdinalToo, {"N0\t1\t10", "N1\t4\t13"}},
        {"more names than functions", fewerFunctions, {"N0\t1\t10", "N1\t2\t11"}},
        {"NumberOfNames 0", noNames, {}},
        {"NumberOfFunctions 0", noFunctions, {}},
        {"negative NumberOfNames", negative, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportsOf(c.spec), c.lines) << c.what;
}

TEST(ExportTable, DirectoryThatIsAbsentOrUnreadableGivesNoLines) {
    struct Case {
        const char* what;
        std::uint32_t directoryRva; // 0xFFFFFFFF: the one WriteExports set
        std::uint32_t characteristics;
        std::size_t cutAt; // 0: not cut
    };
    const Case cases[] = {
        {"directory RVA 0", 0, 0, 0},
        {"directory RVA in no section", 0x50000, 0, 0},
        {"Characteristics not 0", 0xFFFFFFFFu, 1, 0},
        {"Characteristics with the top bit", 0xFFFFFFFFu, 0x80000000u, 0},
        {"directory cut after 39 bytes", 0xFFFFFFFFu, 0, kDirectory + 39},
        {"directory beyond the end of the file", 0xFFFFFFFFu, 0, kDirectory},
    };
    for (const Case& c : cases) {
        PEImage image = MakePE(DefaultSections());
        ExportSpec spec{1, {"Sound"}, {0}, {0x10}};
        spec.Characteristics = c.characteristics;
        WriteExports(image, kDirectory, spec);
        if (c.directoryRva != 0xFFFFFFFFu)
            image.Put32(Layout::ExportDirectoryRva, c.directoryRva);
        if (c.cutAt != 0)
            image.Resize(c.cutAt);
        auto reader = ReadImage(image);
        EXPECT_EQ(reader->GetExportList().Count(), 0) << c.what;
        EXPECT_TRUE(reader->IsPE()) << c.what;
    }
}

TEST(ExportTable, NamesAreReadFromA256ByteWindow) {
    const std::string longest(255, 'n');
    EXPECT_EQ(ExportsOf({1, {longest}, {0}, {1}}), Lines{longest + "\t1\t1"});
    // Without a NUL among the 256 bytes read the name is cut there.
    const std::string tooLong(300, 'm');
    EXPECT_EQ(ExportsOf({1, {tooLong}, {0}, {1}}), Lines{tooLong.substr(0, 256) + "\t1\t1"});
    EXPECT_EQ(ExportsOf({1, {""}, {0}, {1}}), Lines{"\t1\t1"});
}

TEST(ExportTable, NameAtTheEndOfTheFile) {
    for (bool withNul : {true, false}) {
        PEImage image = MakePE(DefaultSections());
        WriteExports(image, kDirectory, {1, {"Last"}, {0}, {1}});
        if (!withNul)
            image.Resize(image.Size() - 1);
        ASSERT_EQ(image.Bytes().back(), withNul ? 0 : 't');
        EXPECT_EQ(LinesOf(ReadImage(image)->GetExportList()), Lines{"Last\t1\t1"}) << withNul;
    }
}

TEST(ExportTable, TablesEndingInsideTheFileRaiseReadError) {
    // The layout of WriteExports for one function, one name: functions at +40, name
    // pointers at +44, ordinals at +48, the name text at +50.
    struct Case {
        const char* what;
        std::uint32_t functionsRva, namesRva, ordinalsRva; // 0: as written
        std::size_t cutAt;                                 // 0: not cut
    };
    const std::uint32_t beyond = 0x10000 + Layout::Delta;
    const Case cases[] = {
        {"ordinal table past the end", 0, 0, beyond, 0},
        {"name-pointer table past the end", 0, beyond, 0, 0},
        {"function table past the end", beyond, 0, 0, 0},
        {"ordinal entry cut in half", 0, 0, 0, kDirectory + 49},
    };
    for (const Case& c : cases) {
        PEImage image = MakePE(DefaultSections());
        WriteExports(image, kDirectory, {1, {"Cut"}, {0}, {1}});
        const std::size_t dir = kDirectory;
        if (c.functionsRva)
            image.Put32(dir + 28, c.functionsRva);
        if (c.namesRva)
            image.Put32(dir + 32, c.namesRva);
        if (c.ordinalsRva)
            image.Put32(dir + 36, c.ordinalsRva);
        if (c.cutAt)
            image.Resize(c.cutAt);
        TempFile file(image);
        try {
            TPEFileInfo reader(file.Path(), nmDecimal);
            ADD_FAILURE() << c.what << ": reader built";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Stream read error") << c.what;
        }
    }
}

TEST(ExportTable, RefusedNegativeOffsetReadsOnWhereTheStreamStands) {
    // Ordinal table RVA 0 maps to a negative offset; the stream stays behind the directory,
    // where the function table begins, and reads the ordinals from there: 0x0001, 0x0000.
    PEImage image = MakePE(DefaultSections());
    WriteExports(image, kDirectory, {1, {"First", "Second"}, {0, 0}, {0x00000001, 0x777}});
    image.Put32(kDirectory + 36, 0);
    EXPECT_EQ(LinesOf(ReadImage(image)->GetExportList()), (Lines{"First\t2\t1911", "Second\t1\t1"}));
}

TEST(ExportTable, RefusedNegativeOffsetAfterANameReadsBehindTheNamesWholeWindow) {
    // A name is read with a plain read of up to 256 bytes: the stream then stands 256 bytes
    // behind the name's start, or at the end of the file, however short the name is. A table
    // at a negative offset read next takes its bytes from there.
    struct Case {
        const char* what;
        ExportSpec spec;
        void (*damage)(PEImage&);
        Lines outcome; // {"Stream read error"} when the reader is not built
    };
    // One name: functions at +40, name pointers at +44, ordinals at +48, its text at +50.
    // Two names: functions at +40, name pointers at +48, ordinals at +56, texts at +60.
    const Case cases[] = {
        {"function table at a negative offset, read after the last name",
         {1, {"Only"}, {0}, {0x11}},
         [](PEImage& image) {
             image.Put32(kDirectory + 28, 0);
             image.Put32(kDirectory + 50 + 256, 0x2222);
         },
         {"Only\t1\t8738"}},
        {"name-pointer table at a negative offset, its second entry read after the first name",
         {1, {"N0", "N1"}, {0, 1}, {0x10, 0x20}},
         [](PEImage& image) {
             image.Put32(kDirectory + 32, 0);
             image.Put32(kDirectory + 60, 0x600 + Layout::Delta); // behind the ordinal table
             image.PutText(0x600, "Alpha");
             image.Put32(0x600 + 256, 0x800 + Layout::Delta);
             image.PutText(0x800, "Beta");
         },
         {"Alpha\t1\t16", "Beta\t2\t32"}},
        {"the name's window reaches the end of the file: nothing left for the function entry",
         {1, {"End"}, {0}, {0x11}},
         [](PEImage& image) {
             image.Put32(kDirectory + 28, 0);
             image.Resize(image.Size() + 8); // room behind the name, but less than its window
         },
         {"Stream read error"}},
        {"the name's window ends inside the file: the function entry behind it is read",
         {1, {"End"}, {0}, {0x11}},
         [](PEImage& image) {
             image.Put32(kDirectory + 28, 0);
             image.Resize(kDirectory + 50 + 256 + 4);
             image.Put32(kDirectory + 50 + 256, 0x3333);
         },
         {"End\t1\t13107"}},
    };
    for (const Case& c : cases) {
        PEImage image = MakePE(DefaultSections());
        WriteExports(image, kDirectory, c.spec);
        c.damage(image);
        EXPECT_EQ(ExportsOrReadError(image), c.outcome) << c.what;
    }
}

TEST(ExportTable, EveryRvaUsesTheDirectorySectionsDelta) {
    // A name in a second section whose own delta differs: the directory's delta is taken.
    PEImage image = MakePE({{Layout::SectionRva, 0x1000, Layout::SectionRaw}, {0x8000, 0x1000, 0x3000}});
    WriteExports(image, kDirectory, {1, {"Mapped"}, {0}, {5}});
    image.Put32(kDirectory + 40 + 4, 0x8000); // the name pointer
    image.PutText(0x8000 - Layout::Delta, "SingleDelta");
    image.PutText(0x3000, "OwnSection");
    EXPECT_EQ(LinesOf(ReadImage(image)->GetExportList()), Lines{"SingleDelta\t1\t5"});
}

TEST(ExportTable, ForwarderShowsItsRvaLikeAnyOtherExport) {
    PEImage image = MakePE(DefaultSections());
    const std::uint32_t forwarderRva = 0x600 + Layout::Delta;
    WriteExports(image, kDirectory, {1, {"Forwarded"}, {0}, {forwarderRva}});
    image.PutText(0x600, "kernel32.GetTickCount");
    EXPECT_EQ(LinesOf(ReadImage(image)->GetExportList()),
              Lines{"Forwarded\t1\t" + std::to_string(forwarderRva)});
}
