// The DOS, file and optional header lines, in both number modes.
#include "tests/pe/ReaderTestUtil.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The labels the reader gives, in its order, for the seventeen DOS header lines. The first sixteen
// match the offsets below; the last is e_lfanew at offset 60, which is written on its own.
const char* const kDosLabels[] = {
    "Magic number",
    "Bytes on last page of file",
    "Pages in file",
    "Relocations",
    "Size of header in paragraphs",
    "Minimum extra paragraphs",
    "Maximum extra paragraphs",
    "Initial (relative) SS value",
    "Initial SP value",
    "Checksum",
    "Initial IP value",
    "Initial (relative) CS value",
    "File address of relocation table",
    "Overlay number",
    "OEM identifier",
    "OEM information",
    "PE header address",
};
// Byte offsets of the first sixteen labelled fields. The gaps at 28–35 and 40–59 are the reserved
// words, which must give no line.
const std::size_t kDosOffsets[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 36, 38};

// Each field at index i gets 0x0100 + i, so a line read from the wrong offset shows up as a wrong
// value. For example, index 1 at offset 2 holds 0x101, which is 257.
std::vector<std::uint8_t> DosHeaderWithDistinctFields() {
    PEImage image;
    image.PutText(0, "MZ", false);
    // The loop starts at 1 because offset 0 already holds the "MZ" magic.
    for (std::size_t i = 1; i < std::size(kDosOffsets); ++i)
        image.Put16(kDosOffsets[i], static_cast<std::uint16_t>(0x0100 + i));
    // This overwrites index 6 so that one 16-bit field has its top bit set. The reader shows it
    // signed, as -1.
    image.Put16(12, 0xFFFF);     // e_maxalloc
    image.Put32(60, 0x00000100); // e_lfanew, past the end of the file
    return image.Bytes();
}

} // namespace

TEST(DosHeaderLines, SeventeenLinesInBothModes) {
    const auto bytes = DosHeaderWithDistinctFields();
    // Each expected line is built from FormatNumber of the same reader, so one loop checks both
    // modes. Literal strings further down then pin the formatting itself.
    for (TNumberMode mode : {nmDecimal, nmHex}) {
        auto reader = ReadBytes(bytes, mode);
        const Lines lines = LinesOf(reader->GetDosHeaderLines());
        ASSERT_EQ(lines.size(), 17u);
        for (std::size_t i = 0; i < 17; ++i) {
            std::int32_t value = 0;
            // Index 0 is "MZ" read little-endian, which is 0x5A4D. Index 6 is the 0xFFFF written
            // above, read with sign. Index 16 is e_lfanew, 0x100.
            if (i == 0)
                value = 0x5A4D;
            else if (i == 6)
                value = -1;
            else if (i == 16)
                value = 0x100;
            else
                value = static_cast<std::int32_t>(0x0100 + i);
            EXPECT_EQ(lines[i], HeaderLine(kDosLabels[i], reader->FormatNumber(value))) << i;
        }
    }
    auto decimal = ReadBytes(bytes, nmDecimal);
    // These are literal texts: 0x5A4D is 23117 and 0x100 is 256.
    EXPECT_EQ(decimal->GetDosHeaderLines()[0], "Magic number\t23117");
    EXPECT_EQ(decimal->GetDosHeaderLines()[6], "Maximum extra paragraphs\t-1");
    EXPECT_EQ(decimal->GetDosHeaderLines()[16], "PE header address\t256");
    auto hex = ReadBytes(bytes, nmHex);
    // Hex mode always writes sixteen digits. A 16-bit -1 shows as 00000000FFFFFFFF: it is
    // sign-extended to 32 bits and padded with zeros, not extended to 64 bits.
    EXPECT_EQ(hex->GetDosHeaderLines()[0], "Magic number\t0000000000005A4D");
    EXPECT_EQ(hex->GetDosHeaderLines()[6], "Maximum extra paragraphs\t00000000FFFFFFFF");
}

TEST(DosHeaderLines, ReservedWordsChangeNoLine) {
    auto bytes = DosHeaderWithDistinctFields();
    const Lines before = LinesOf(ReadBytes(bytes)->GetDosHeaderLines());
    // Bytes 28–35 are the first reserved block. The OEM fields at 36 and 38 and e_lfanew at 60 are
    // left untouched.
    for (std::size_t i = 28; i < 36; ++i)
        bytes[i] = 0xEE;
    for (std::size_t i = 40; i < 60; ++i)
        bytes[i] = 0xEE;
    EXPECT_EQ(LinesOf(ReadBytes(bytes)->GetDosHeaderLines()), before);
}

TEST(DosHeaderLines, ShortFileShowsZeroForMissingFields) {
    auto bytes = DosHeaderWithDistinctFields();
    // Offset 14 still holds the low byte 0x07 of 0x0107, and byte 15 is gone, so SS reads as 7.
    // Every field from offset 16 on, e_lfanew included, reads as 0. There are still seventeen
    // lines.
    bytes.resize(15); // ends inside e_ss
    const Lines lines = LinesOf(ReadBytes(bytes)->GetDosHeaderLines());
    ASSERT_EQ(lines.size(), 17u);
    // e_maxalloc at offsets 12–13 lies wholly inside the 15 bytes, so it keeps its value.
    EXPECT_EQ(lines[6], "Maximum extra paragraphs\t-1");
    EXPECT_EQ(lines[7], "Initial (relative) SS value\t7"); // low byte only
    EXPECT_EQ(lines[8], "Initial SP value\t0");
    EXPECT_EQ(lines[16], "PE header address\t0");
}

TEST(DosHeaderLines, NegativeLfanewIsShownAsNegative) {
    auto bytes = DosHeaderWithDistinctFields();
    // Bytes 60–63 now read 00 01 00 80, which is 0x80000100. As a signed 32-bit value that is
    // -2147483648 + 256 = -2147483392.
    bytes.resize(64);
    bytes[63] = 0x80;
    EXPECT_EQ(ReadBytes(bytes)->GetDosHeaderLines()[16], "PE header address\t-2147483392");
}

// Only the listed machine values have names. Unlisted ones, including 0x0161 between two known
// values and 0x8664, give "Unknown CPU". The name is text, so it is the same in both number modes.
TEST(FileHeaderLines, MachineNames) {
    struct Case {
        std::uint16_t machine;
        const char* name;
    };
    const Case cases[] = {
        {0x014C, "Intel 80386"},
        {0x014D, "Intel 80486"},
        {0x014E, "Intel Pentium"},
        {0x0160, "MIPS R3000 (Big Endian)?"},
        {0x0162, "MIPS Mark I (R2000, R3000)"},
        {0x0163, "MIPS Mark II (R6000)"},
        {0x0166, "MIPS Mark III (R4000)"},
        {0x0168, "MIPS R10000"},
        {0x0184, "DEC Alpha XP"},
        {0x01F0, "Power PC"},
        {0x0268, "Motorola 68000"},
        {0x0290, "PA RISC"},
        {0x0161, "Unknown CPU"},
        {0x0000, "Unknown CPU"},
        {0x8000, "Unknown CPU"},
        {0x814C, "Unknown CPU"},
        {0xFFFF, "Unknown CPU"},
        {0x8664, "Unknown CPU"},
    };
    for (const Case& c : cases) {
        PEImage image = MakePE({});
        image.Put16(Layout::FileHeader, c.machine);
        for (TNumberMode mode : {nmDecimal, nmHex}) {
            auto reader = ReadImage(image, mode);
            EXPECT_EQ(reader->GetMachineName(), c.name);
            EXPECT_EQ(reader->GetFileHeaderLines()[0], HeaderLine("Machine", c.name));
        }
    }
}

TEST(FileHeaderLines, SevenLinesWithSignedValues) {
    PEImage image = MakePE({});
    // Each field has its top bit set or a distinct value. NumberOfSections 0xFFFF shows as -1, the
    // stamp 0x80000001 as -2147483647, 0x1234 as 4660, 0xE0 as 224 and 0x8000 as -32768.
    image.Put16(Layout::FileHeader + 2, 0xFFFF);
    image.Put32(Layout::FileHeader + 4, 0x80000001u);
    image.Put32(Layout::FileHeader + 8, 0x1234);
    image.Put32(Layout::FileHeader + 12, 77);
    image.Put16(Layout::FileHeader + 16, 0x00E0);
    image.Put16(Layout::FileHeader + 18, 0x8000);
    EXPECT_EQ(LinesOf(ReadImage(image, nmDecimal)->GetFileHeaderLines()),
              (Lines{"Machine\tIntel 80386", "Number of sections\t-1", "Time/Date stamp\t-2147483647",
                     "Address of symbol table\t4660", "Number of symbols\t77", "Size of optional header\t224",
                     "Characteristics\t-32768"}));
    // Sixteen-bit fields are sign-extended to 32 bits before hex padding. So 0x8000 shows as
    // 00000000FFFF8000 and 0xFFFF as 00000000FFFFFFFF.
    EXPECT_EQ(LinesOf(ReadImage(image, nmHex)->GetFileHeaderLines()),
              (Lines{"Machine\tIntel 80386", "Number of sections\t00000000FFFFFFFF",
                     "Time/Date stamp\t0000000080000001", "Address of symbol table\t0000000000001234",
                     "Number of symbols\t000000000000004D", "Size of optional header\t00000000000000E0",
                     "Characteristics\t00000000FFFF8000"}));
}

namespace {

// The 22 numeric fields that come before the Subsystem line. The truncated-file test below uses
// them with the stack and heap labels to build its all-zero lines.
const char* const kNumericLabelsHead[] = {
    "Magic",
    "Major linker version",
    "Minor linker version",
    "Size of Code",
    "Size of initialized data",
    "Size of uninitialized data",
    "Address of entry point",
    "Base of code",
    "Base of data",
    "Image base",
    "Section alignment",
    "File alignment",
    "Major OS version",
    "Minor OS version",
    "Major image version",
    "Minor image version",
    "Major subsystem version",
    "Minor subsystem version",
    "Reserved, not used",
    "Size of image",
    "Size of headers",
    "CRC Checksum",
};
const char* const kStackHeapLabels[] = {"Size of stack reserve", "Size of stack commit",
                                        "Size of heap reserve", "Size of heap commit"};

// The optional header of a 32-bit GUI image.
PEImage GuiImage() {
    // Magic is not written here. The expected lines show 267, which is 0x10B. DLL characteristics
    // (+70) and loader flags (+88) are not written either, so the base image has no DLL
    // Characteristics line and shows "No flags set".
    PEImage image = MakePE({});
    const std::size_t o = Layout::OptionalHeader;
    image.Put8(o + 2, 2);
    image.Put8(o + 3, 0x27);
    image.Put32(o + 4, 0x3000);
    image.Put32(o + 8, 0x8000);
    image.Put32(o + 12, 0x1000);
    image.Put32(o + 16, 0x2650);
    image.Put32(o + 20, 0x1000);
    image.Put32(o + 24, 0x4000);
    // The image base is 0x00400000, which is 4194304. Lines o + 64 and o + 68 give the checksum
    // 0x2C9B8 (182712) and subsystem 2, Windows GUI.
    image.Put32(o + 28, 0x00400000);
    image.Put32(o + 32, 0x1000);
    image.Put32(o + 36, 0x200);
    image.Put16(o + 40, 4);
    image.Put16(o + 48, 4);
    image.Put32(o + 56, 0x1C000);
    image.Put32(o + 60, 0x400);
    image.Put32(o + 64, 0x2C9B8);
    image.Put16(o + 68, 2);
    image.Put32(o + 72, 0x200000);
    image.Put32(o + 76, 0x1000);
    image.Put32(o + 80, 0x100000);
    image.Put32(o + 84, 0x1000);
    image.Put32(o + 92, 16);
    return image;
}

} // namespace

TEST(OptionalHeaderLines, GuiImageGivesTwentyNineLines) {
    // The 29 lines are 22 numeric, 1 Subsystem, 4 stack and heap, Loader Flags and the directory
    // count. Zero DLL characteristics add none.
    const Lines expected = {
        "Magic\t267",
        "Major linker version\t2",
        "Minor linker version\t39",
        "Size of Code\t12288",
        "Size of initialized data\t32768",
        "Size of uninitialized data\t4096",
        "Address of entry point\t9808",
        "Base of code\t4096",
        "Base of data\t16384",
        "Image base\t4194304",
        "Section alignment\t4096",
        "File alignment\t512",
        "Major OS version\t4",
        "Minor OS version\t0",
        "Major image version\t0",
        "Minor image version\t0",
        "Major subsystem version\t4",
        "Minor subsystem version\t0",
        "Reserved, not used\t0",
        "Size of image\t114688",
        "Size of headers\t1024",
        "CRC Checksum\t182712",
        "Subsystem\tWindows GUI subsystem required",
        "Size of stack reserve\t2097152",
        "Size of stack commit\t4096",
        "Size of heap reserve\t1048576",
        "Size of heap commit\t4096",
        "Loader Flags\tNo flags set",
        "Number of entries in data directory\t16",
    };
    EXPECT_EQ(LinesOf(ReadImage(GuiImage())->GetOptionalHeaderLines()), expected);
}

TEST(OptionalHeaderLines, HexModeChangesOnlyTheNumbers) {
    PEImage image = GuiImage();
    // One DLL characteristics bit adds one line at index 23, so there are 30 lines. Loader flags 2
    // then moves to index 28.
    image.Put16(Layout::OptionalHeader + 70, 0x0001);
    image.Put32(Layout::OptionalHeader + 88, 2);
    const Lines decimal = LinesOf(ReadImage(image, nmDecimal)->GetOptionalHeaderLines());
    const Lines hex = LinesOf(ReadImage(image, nmHex)->GetOptionalHeaderLines());
    ASSERT_EQ(hex.size(), 30u);
    ASSERT_EQ(decimal.size(), 30u);
    EXPECT_EQ(hex[0], "Magic\t000000000000010B");
    EXPECT_EQ(hex[9], "Image base\t0000000000400000");
    EXPECT_EQ(hex[22], "Subsystem\tWindows GUI subsystem required");
    EXPECT_EQ(hex[23], "DLL Characteristics\tPer-process library initialization");
    EXPECT_EQ(hex[28], "Loader Flags\tInvoke a debugger after process has been loaded");
    EXPECT_EQ(hex[29], "Number of entries in data directory\t0000000000000010");
    // Text lines are the same in both modes. Only the numbers change.
    for (std::size_t i : {22, 23, 28})
        EXPECT_EQ(hex[i], decimal[i]);
}

TEST(OptionalHeaderLines, SubsystemLine) {
    struct Case {
        std::uint16_t subsystem;
        const char* text; // nullptr: no line
    };
    // Only subsystems 1, 2, 3, 5 and 7 give a line. Any other value drops it, leaving 28 lines
    // with the stack reserve moved up to index 22.
    const Case cases[] = {
        {0, nullptr},
        {1, "Native, no subsystem required"},
        {2, "Windows GUI subsystem required"},
        {3, "Windows console subsystem required"},
        {4, nullptr},
        {5, "OS/2 console subsystem required"},
        {6, nullptr},
        {7, "POSIX console subsystem required"},
        {8, nullptr},
        {9, nullptr},
        {0x8002, nullptr},
        {0xFFFF, nullptr},
    };
    for (const Case& c : cases) {
        PEImage image = GuiImage();
        image.Put16(Layout::OptionalHeader + 68, c.subsystem);
        const Lines lines = LinesOf(ReadImage(image)->GetOptionalHeaderLines());
        ASSERT_EQ(lines.size(), c.text ? 29u : 28u) << c.subsystem;
        // This checks that lines before the Subsystem slot stay where they are whether or not the
        // line is there.
        EXPECT_EQ(lines[21], "CRC Checksum\t182712");
        EXPECT_EQ(lines[22], c.text ? HeaderLine("Subsystem", c.text) : "Size of stack reserve\t2097152")
            << c.subsystem;
    }
}

TEST(OptionalHeaderLines, DllCharacteristicsLines) {
    struct Case {
        std::uint16_t flags;
        Lines texts;
    };
    // Only the four low bits count, each adding one line in bit order from index 23. Higher bits,
    // such as 0x0040 or 0xFFF0, add none.
    const Case cases[] = {
        {0x0000, {}},
        {0x0040, {}},
        {0xFFF0, {}},
        {0x0001, {"Per-process library initialization"}},
        {0x0002, {"Per-process library termination"}},
        {0x0004, {"Per-thread library initialization"}},
        {0x0008, {"Per-thread library termination"}},
        {0x0005, {"Per-process library initialization", "Per-thread library initialization"}},
        {0x000F,
         {"Per-process library initialization", "Per-process library termination",
          "Per-thread library initialization", "Per-thread library termination"}},
        {0xFFFF,
         {"Per-process library initialization", "Per-process library termination",
          "Per-thread library initialization", "Per-thread library termination"}},
    };
    for (const Case& c : cases) {
        PEImage image = GuiImage();
        image.Put16(Layout::OptionalHeader + 70, c.flags);
        const Lines lines = LinesOf(ReadImage(image)->GetOptionalHeaderLines());
        ASSERT_EQ(lines.size(), 29 + c.texts.size()) << c.flags;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(lines[23 + i], HeaderLine("DLL Characteristics", c.texts[i])) << c.flags;
        // The stack reserve line follows right after the last DLL line, wherever that falls.
        EXPECT_EQ(lines[23 + c.texts.size()], "Size of stack reserve\t2097152") << c.flags;
    }
}

TEST(OptionalHeaderLines, LoaderFlagsLine) {
    struct Case {
        std::uint32_t flags;
        const char* text;
    };
    // The whole value is compared, not single bits. Only exactly 1 or 2 gives its text. Value 3,
    // with both bits set, and any other value read as "No flags set".
    const Case cases[] = {
        {0, "No flags set"},
        {1, "Invoke a breakpoint before starting process"},
        {2, "Invoke a debugger after process has been loaded"},
        {3, "No flags set"},
        {0x10001, "No flags set"},
        {0xFFFFFFFFu, "No flags set"},
    };
    for (const Case& c : cases) {
        PEImage image = GuiImage();
        image.Put32(Layout::OptionalHeader + 88, c.flags);
        const Lines lines = LinesOf(ReadImage(image)->GetOptionalHeaderLines());
        ASSERT_EQ(lines.size(), 29u);
        // Index 27 follows 22 numeric lines, Subsystem and 4 stack and heap lines, since there are
        // no DLL lines here.
        EXPECT_EQ(lines[27], HeaderLine("Loader Flags", c.text)) << c.flags;
    }
}

TEST(OptionalHeaderLines, FieldWidthsAndSigns) {
    PEImage image = GuiImage();
    const std::size_t o = Layout::OptionalHeader;
    // 0xFF and 0xFE show as 255 and 254, not as negative values.
    image.Put8(o + 2, 0xFF); // linker versions: 8 bits without sign
    image.Put8(o + 3, 0xFE);
    image.Put32(o + 4, 0xFFFFFFFFu); // the byte after the linker versions
    image.Put16(o + 40, 0xFFFF);     // a version field: 16 bits with sign
    // Offset 50 is the minor subsystem version. 0x8000 shows as -32768.
    image.Put16(o + 50, 0x8000);
    image.Put32(o + 28, 0x80000000u); // ImageBase
    // Offset 52, the "Reserved, not used" field, is read as a signed 32-bit value, so 0xFFFFFFFF
    // shows as -1.
    image.Put32(o + 52, 0xFFFFFFFFu);
    image.Put16(o + 0, 0x20B); // a 64-bit Magic is shown, not consulted
    const Lines lines = LinesOf(ReadImage(image)->GetOptionalHeaderLines());
    // There are still 29 lines. Magic 0x20B (523) does not switch the reader to another layout.
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "Magic\t523");
    EXPECT_EQ(lines[1], "Major linker version\t255");
    EXPECT_EQ(lines[2], "Minor linker version\t254");
    EXPECT_EQ(lines[3], "Size of Code\t-1");
    EXPECT_EQ(lines[9], "Image base\t-2147483648");
    EXPECT_EQ(lines[12], "Major OS version\t-1");
    EXPECT_EQ(lines[17], "Minor subsystem version\t-32768");
    EXPECT_EQ(lines[18], "Reserved, not used\t-1");
}

TEST(OptionalHeaderLines, FileEndingAfterTheSignatureGivesTwentyEightZeroLines) {
    PEImage image = MakePE({});
    // The file ends right after the PE signature, so every optional header field reads as zero.
    // Subsystem 0 and DLL characteristics 0 give no line, loader flags 0 give "No flags set", and
    // the count is 0. That makes 22 + 4 + 2 = 28 lines.
    image.Resize(Layout::FileHeader);
    const Lines lines = LinesOf(ReadImage(image)->GetOptionalHeaderLines());
    Lines expected;
    for (const char* label : kNumericLabelsHead)
        expected.push_back(HeaderLine(label, "0"));
    for (const char* label : kStackHeapLabels)
        expected.push_back(HeaderLine(label, "0"));
    expected.push_back("Loader Flags\tNo flags set");
    expected.push_back("Number of entries in data directory\t0");
    EXPECT_EQ(lines, expected);
}
