// The reader as a whole: opening, the signature test, the section lookup, number texts.
#include "base/Exceptions.h"
#include "tests/pe/PEFileInfoTestAccess.h"
#include "pe/PEStrings.h"
#include "tests/pe/ReaderTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Builds an image of exactly fileSize bytes with "MZ" at 0 and e_lfanew at 60. "PE\0\0" is written
// only where all four bytes fit inside the file.
PEImage SignatureAt(std::uint32_t lfanew, std::size_t fileSize, std::size_t signatureAt) {
    PEImage image;
    image.Resize(fileSize);
    image.PutText(0, "MZ", false);
    image.Put32(60, lfanew);
    if (signatureAt + 4 <= fileSize)
        image.PutText(signatureAt, std::string("PE\0\0", 4), false);
    image.Resize(fileSize);
    return image;
}

} // namespace

TEST(PEFileInfo, EmptyFileIsReadAsNotPE) {
    // A zero-byte file is read without raising. It still yields 17 DOS header lines, each with
    // value 0.
    auto reader = ReadBytes({});
    EXPECT_FALSE(reader->IsPE());
    EXPECT_FALSE(reader->IsMZ());
    EXPECT_EQ(LinesOf(reader->GetFileHeaderLines()), std::vector<std::string>{"Not a PE File"});
    ASSERT_EQ(reader->GetDosHeaderLines().Count(), 17);
    for (const std::string& line : LinesOf(reader->GetDosHeaderLines()))
        EXPECT_EQ(line.substr(line.find('\t')), "\t0") << line;
    EXPECT_EQ(reader->GetExportList().Count(), 0);
    EXPECT_EQ(reader->GetImportList().Count(), 0);
    EXPECT_EQ(reader->GetOptionalHeaderLines().Count(), 0);
    EXPECT_EQ(reader->GetMachineName(), "");
}

TEST(PEFileInfo, MissingFileRaisesOpenErrorNamingIt) {
    const std::string name = "no_such_dir_pelk/missing.dll";
    try {
        TPEFileInfo reader(name, nmDecimal);
        FAIL() << "a missing file was read";
    } catch (const EFOpenError& e) {
        // The message carries the path exactly as it was passed in.
        EXPECT_EQ(e.Message(), "Cannot open file " + name);
    }
}

TEST(PEFileInfo, SignatureTest) {
    struct Case {
        const char* what;
        PEImage image;
        bool isPE;
        bool isMZ;
    };
    PEImage noMZ = SignatureAt(0x80, 0x100, 0x80);
    noMZ.PutText(0, "XY", false);
    // With e_lfanew 0 the signature overwrites "MZ", so the file is PE without being MZ. The noMZ
    // case likewise shows that the PE test does not require MZ.
    PEImage atZero = SignatureAt(0, 0x100, 0);
    // 0xFFFFFFF0 is negative as a signed 32-bit value, and the reader then looks for the signature
    // at offset 64.
    PEImage negative = SignatureAt(0xFFFFFFF0u, 0x100, 64);
    PEImage wrongBytes = SignatureAt(0x80, 0x100, 0x80);
    // Offset 0x83 is the last of the four signature bytes.
    wrongBytes.Put8(0x83, 1);
    PEImage shortMZ;
    shortMZ.PutText(0, "MZ", false);
    // 20 bytes is shorter than the 64-byte DOS header. The missing bytes count as 0, and "MZ" is
    // still seen.
    shortMZ.Resize(20);
    const Case cases[] = {
        {"signature at e_lfanew", SignatureAt(0x80, 0x100, 0x80), true, true},
        {"e_magic not MZ", noMZ, true, false},
        {"e_lfanew 0, file begins with the signature", atZero, true, false},
        {"signature ends the file", SignatureAt(0xFC, 0x100, 0xFC), true, true},
        {"three bytes left at e_lfanew", SignatureAt(0xFD, 0x100, 0xFC), false, true},
        {"e_lfanew at the end of the file", SignatureAt(0x100, 0x100, 0x100), false, true},
        {"e_lfanew beyond the end of the file", SignatureAt(0x10000, 0x100, 0x100), false, true},
        {"negative e_lfanew tests the bytes at offset 64", negative, true, true},
        {"negative e_lfanew without signature at 64", SignatureAt(0x80000000u, 0x100, 0x80), false, true},
        {"signature with a wrong last byte", wrongBytes, false, true},
        {"file shorter than the DOS header", shortMZ, false, true},
    };
    for (const Case& c : cases) {
        auto reader = ReadImage(c.image);
        EXPECT_EQ(reader->IsPE(), c.isPE) << c.what;
        EXPECT_EQ(reader->IsMZ(), c.isMZ) << c.what;
        EXPECT_EQ(reader->GetDosHeaderLines().Count(), 17) << c.what;
        // A PE file yields the 7 file header lines. Anything else yields the single "not a PE
        // file" line and no optional header lines.
        if (c.isPE) {
            EXPECT_EQ(reader->GetFileHeaderLines().Count(), 7) << c.what;
        } else {
            EXPECT_EQ(LinesOf(reader->GetFileHeaderLines()), std::vector<std::string>{PEStrings::sNotAPEFile})
                << c.what;
            EXPECT_EQ(reader->GetOptionalHeaderLines().Count(), 0) << c.what;
        }
    }
}

TEST(PEFileInfo, FileHeaderFollowsTheSignatureWhereverItIs) {
    // e_lfanew 0: "PE\0\0" at 0, the file header from offset 4 (Machine in e_cp's bytes).
    PEImage atZero = SignatureAt(0, 0x100, 0);
    atZero.Put16(4, 0x014D);
    atZero.Put16(6, 0x0003);
    auto reader = ReadImage(atZero);
    EXPECT_EQ(reader->GetMachineName(), "Intel 80486");
    EXPECT_EQ(reader->GetFileHeaderLines()[1], "Number of sections\t3");

    // A negative e_lfanew leaves the stream at 64: the signature there, the file header at 68.
    PEImage negative = SignatureAt(0xFFFFFFFFu, 0x100, 64);
    negative.Put16(68, 0x0184);
    reader = ReadImage(negative);
    EXPECT_EQ(reader->GetMachineName(), "DEC Alpha XP");
}

TEST(PEFileInfo, FileEndingRightAfterTheSignatureIsPEWithZeroHeaders) {
    // No sections. Cutting at Layout::FileHeader ends the file right after "PE\0\0".
    PEImage image = MakePE({});
    image.Resize(Layout::FileHeader);
    auto reader = ReadImage(image);
    ASSERT_TRUE(reader->IsPE());
    // Missing header bytes read as zero, so the file header gives machine 0 and six zero values.
    // The optional header still gives all 28 lines.
    EXPECT_EQ(reader->GetFileHeaderLines()[0], "Machine\tUnknown CPU");
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(reader->GetFileHeaderLines()[i].substr(reader->GetFileHeaderLines()[i].find('\t')), "\t0");
    EXPECT_EQ(reader->GetOptionalHeaderLines().Count(), 28);
    EXPECT_EQ(reader->GetExportList().Count(), 0);
    EXPECT_EQ(reader->GetImportList().Count(), 0);
}

TEST(PEFileInfo, SectionTableStartsRightAfterThe224ByteOptionalHeader) {
    PEImage image = MakePE(DefaultSections());
    // SizeOfOptionalHeader sits at file header offset 16. 0xF0 is not 224, but the table is still
    // found at the fixed place.
    image.Put16(Layout::FileHeader + 16, 0x00F0); // SizeOfOptionalHeader is not consulted
    WriteExports(image, 0x400, {1, {"Only"}, {0}, {0x1111}});
    TempFile file(image);
    TPEFileInfo reader(file.Path(), nmDecimal);
    // 4369 is the decimal form of the function RVA 0x1111. Finding the export shows the section
    // lookup still works.
    EXPECT_EQ(LinesOf(reader.GetExportList()), std::vector<std::string>{"Only\t1\t4369"});
    TPEFileInfoTestAccess access(reader);
    // 248 = 4 signature bytes + 20 file header bytes + 224 optional header bytes.
    EXPECT_EQ(access.SectionTableOffset(), static_cast<std::int32_t>(Layout::Lfanew + 248));
    EXPECT_EQ(access.OptionalHeaderEnd(), access.SectionTableOffset());
}

TEST(PEFileInfo, FileEndingInsideTheOptionalHeaderReadsTheRestAsZero) {
    PEImage image = MakePE(DefaultSections());
    // ImageBase sits at optional header offset 28. The cut at +30 keeps only its low two bytes,
    // 0x5678, and the high two read as zero.
    image.Put32(Layout::OptionalHeader + 28, 0x12345678); // ImageBase, cut after two bytes
    image.Resize(Layout::OptionalHeader + 30);
    TempFile file(image);
    TPEFileInfo reader(file.Path(), nmHex);
    ASSERT_TRUE(reader.IsPE());
    EXPECT_EQ(LinesOf(reader.GetOptionalHeaderLines())[9], "Image base\t0000000000005678");
    TPEFileInfoTestAccess access(reader);
    // The section table offset is where the stream stood, the end of the file, not Lfanew + 248.
    EXPECT_EQ(access.SectionTableOffset(), static_cast<std::int32_t>(image.Size()));
}

TEST(PEFileInfo, FindSectionTakesTheFirstSectionThatHoldsTheRva) {
    // Sections are checked in table order. A section holds an RVA when VirtualAddress <= rva <
    // VirtualAddress + VirtualSize, compared as signed 32-bit values. So section 5 spans -4096 to
    // 4095, which is why 0x0FFF, -1 and 0 land there. Section 4's end wraps negative, so it holds
    // nothing, and 0x7FFFF800 finds no section.
    const std::vector<SectionSpec> sections = {
        {0x1000, 0x1000, 0x400},      // 0
        {0x2000, 0, 0x1400},          // 1: VirtualSize 0 holds nothing
        {0x2000, 0x800, 0x1800},      // 2
        {0x2400, 0x1000, 0x2000},     // 3: overlaps 2
        {0x7FFFF000, 0x2000, 0x3000}, // 4: its end wraps to a negative number
        {0xFFFFF000u, 0x2000, 0x4000} // 5: negative start, holds -1 and small RVAs
    };
    struct Case {
        std::int32_t rva;
        int section; // -1: none
    };
    // 0x2000 skips the empty section 1 and lands in 2. From 0x2400 to 0x27FF, sections 2 and 3
    // overlap and the earlier one, 2, wins. 0x3400 is the first RVA past section 3's end.
    const Case cases[] = {
        {0x1000, 0},   {0x1FFF, 0}, {0x0FFF, 5}, {0x1000 - 0x1001, 5}, {0x2000, 2},  {0x23FF, 2},
        {0x2400, 2},   {0x27FF, 2}, {0x2800, 3}, {0x33FF, 3},          {0x3400, -1}, {0x7FFFF800, -1},
        {INT_MIN, -1}, {0, 5},
    };
    TempFile file(MakePE(sections));
    TPEFileInfo reader(file.Path(), nmDecimal);
    TPEFileInfoTestAccess access(reader);
    for (const Case& c : cases) {
        TPEFileInfo::TSectionHeader header{};
        const bool found = access.FindSection(c.rva, header);
        EXPECT_EQ(found, c.section >= 0) << std::hex << c.rva;
        if (found && c.section >= 0) {
            // PointerToRawData, little-endian at bytes 20 to 23 of the 40-byte section header,
            // identifies which section was returned.
            const std::uint32_t raw = header[20] | header[21] << 8 | header[22] << 16 | header[23] << 24;
            EXPECT_EQ(raw, sections[static_cast<std::size_t>(c.section)].PointerToRawData)
                << std::hex << c.rva;
        }
    }
}

TEST(PEFileInfo, FindSectionFindsNothingForNegativeCountsOrCutTables) {
    struct Case {
        const char* what;
        std::uint16_t numberOfSections;
        std::size_t cutAt; // 0: not cut
        bool found;
    };
    // NumberOfSections is read as a signed 16-bit value, so 0xFFFF and 0x8000 are negative and
    // search nothing. RVA 0x5800 lies in the second section, so a count of 3 finds it before
    // reaching the missing third header. A second header cut to 39 of its 40 bytes does not count.
    const Case cases[] = {
        {"two sections", 2, 0, true},
        {"0xFFFF counts as -1", 0xFFFF, 0, false},
        {"0x8000 counts as negative", 0x8000, 0, false},
        {"no sections", 0, 0, false},
        {"count larger than the table", 3, 0, true},
        {"second header cut short", 2, Layout::SectionTable + 40 + 39, false},
        {"second header whole", 2, Layout::SectionTable + 80, true},
    };
    for (const Case& c : cases) {
        PEImage image = MakePE({{0x1000, 0x1000, 0x400}, {0x5000, 0x1000, 0x800}});
        // NumberOfSections sits at file header offset 2.
        image.Put16(Layout::FileHeader + 2, c.numberOfSections);
        if (c.cutAt != 0)
            image.Resize(c.cutAt);
        TempFile file(image);
        TPEFileInfo reader(file.Path(), nmDecimal);
        TPEFileInfoTestAccess access(reader);
        TPEFileInfo::TSectionHeader header{};
        EXPECT_EQ(access.FindSection(0x5800, header), c.found) << c.what;
    }
}

TEST(PEFileInfo, FormatNumber) {
    struct Case {
        std::int32_t value;
        const char* decimal;
        const char* hex;
    };
    // Decimal is signed. Hex is always 16 digits of the unsigned 32-bit value, so -1 gives
    // 00000000FFFFFFFF, with no sign extension into the upper eight digits.
    const Case cases[] = {
        {0, "0", "0000000000000000"},
        {4096, "4096", "0000000000001000"},
        {-1, "-1", "00000000FFFFFFFF"},
        {INT_MIN, "-2147483648", "0000000080000000"},
        {INT_MAX, "2147483647", "000000007FFFFFFF"},
        {0xABCDEF, "11259375", "0000000000ABCDEF"},
    };
    // An empty file is enough here, since FormatNumber depends only on the number mode.
    TempFile empty(std::vector<std::uint8_t>{});
    TPEFileInfo decimal(empty.Path(), nmDecimal);
    TPEFileInfo hex(empty.Path(), nmHex);
    for (const Case& c : cases) {
        EXPECT_EQ(decimal.FormatNumber(c.value), c.decimal);
        EXPECT_EQ(hex.FormatNumber(c.value), c.hex);
    }
}

namespace {

// True when nothing else in this process holds the file open.
bool NoOtherHandleOn(const std::string& path) {
#ifdef _WIN32
    // Share mode 0 asks for exclusive access, so the open fails while any other handle on the file
    // exists. A missing file also gives false.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
#else
    // Outside Windows, a descriptor link in /proc/self/fd that resolves to exactly this path means
    // the file is still open.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A failed read_symlink gives an empty path, which never matches, so the error is
        // deliberately ignored.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == std::filesystem::path(path))
            return false;
    }
    return true;
#endif
}

} // namespace

TEST(PEFileInfo, ReaderClosesTheFileOnEveryPath) {
    PEImage sound = MakePE(DefaultSections());
    WriteExports(sound, 0x400, {1, {"Only"}, {0}, {0x1111}});
    PEImage damaged = sound;
    // 40 is the size of the export directory at 0x400. The 4 bytes after it leave the ordinal
    // table beyond the end, so reading throws.
    damaged.Resize(0x400 + 40 + 4); // the ordinal table lies past the end
    TempFile soundFile(sound), damagedFile(damaged);
    {
        TPEFileInfo reader(soundFile.Path(), nmDecimal);
        EXPECT_EQ(reader.GetExportList().Count(), 1);
        // Checked while the reader still exists, so the file must already be closed once
        // construction ends.
        EXPECT_TRUE(NoOtherHandleOn(soundFile.Path()));
    }
    // The reader is a temporary built inside EXPECT_THROW. Its constructor throws, and the file
    // must be closed on that path too.
    EXPECT_THROW(TPEFileInfo(damagedFile.Path(), nmDecimal), EReadError);
    EXPECT_TRUE(NoOtherHandleOn(damagedFile.Path()));
}
