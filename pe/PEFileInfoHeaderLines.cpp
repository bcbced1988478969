// The DOS, file and optional headers as "label<TAB>value" lines, in fixed order.
#include "pe/PEFileInfo.h"

#include "pe/PEStrings.h"
#include "pe/RawBytes.h"

#include <cstring>
#include <string>
#include <utility>

using namespace PEStrings;
using namespace RawBytes;

namespace {

// How a header field is widened to the signed 32-bit number that is shown.
enum class Width : std::uint8_t { Unsigned8, Signed16, Signed32 };

// One field of a header, read from the header's byte array at Offset; a byte is wide enough, as
// the largest offset used is 92.
struct HeaderField {
    const char* Label;
    std::uint8_t Offset;
    Width FieldWidth;
};

// Decides whether the shown number has its sign widened. Example: a 16-bit field holding 0xFFFF
// shows as -1 in decimal, and in hex as 00000000FFFFFFFF. Signed32, like any other value, leaves
// the switch and reads all four bytes.
std::int32_t FieldValue(const std::uint8_t* bytes, const HeaderField& field) {
    switch (field.FieldWidth) {
    case Width::Unsigned8:
        return Unsigned8(bytes, field.Offset);
    case Width::Signed16:
        return Signed16(bytes, field.Offset);
    case Width::Signed32:
        break;
    }
    return Signed32(bytes, field.Offset);
}

// A raw field value and the text shown for it.
struct ValueText {
    std::uint32_t Value;
    const char* Text;
};

// The DOS header's fields in offset order. The words from 28 to 35 are skipped, and e_lfanew at 60
// is read as 32 bits.
const HeaderField kDosFields[] = {
    {sDosMagic, 0, Width::Signed16},
    {sDosBytesOnLastPage, 2, Width::Signed16},
    {sDosPages, 4, Width::Signed16},
    {sDosRelocations, 6, Width::Signed16},
    {sDosHeaderParagraphs, 8, Width::Signed16},
    {sDosMinAlloc, 10, Width::Signed16},
    {sDosMaxAlloc, 12, Width::Signed16},
    {sDosSS, 14, Width::Signed16},
    {sDosSP, 16, Width::Signed16},
    {sDosChecksum, 18, Width::Signed16},
    {sDosIP, 20, Width::Signed16},
    {sDosCS, 22, Width::Signed16},
    {sDosRelocTable, 24, Width::Signed16},
    {sDosOverlay, 26, Width::Signed16},
    {sDosOemId, 36, Width::Signed16},
    {sDosOemInfo, 38, Width::Signed16},
    {sDosPEHeader, 60, Width::Signed32},
};

// The Machine field at offset 0 is not listed: FillFileHeaderLines writes it first, as a processor
// name rather than a number.
const HeaderField kFileFields[] = {
    {sFileSections, 2, Width::Signed16},      {sFileTimeDate, 4, Width::Signed32},
    {sFileSymbolTable, 8, Width::Signed32},   {sFileSymbols, 12, Width::Signed32},
    {sFileOptionalSize, 16, Width::Signed16}, {sFileCharacteristics, 18, Width::Signed16},
};

// Looked up by GetMachineName with the file header's first 16 bits, unsigned. A value not listed
// shows as sCpuUnknown.
const ValueText kMachines[] = {
    {0x014C, sCpuI386},      {0x014D, sCpuI486},       {0x014E, sCpuPentium},     {0x0160, sCpuR3000BE},
    {0x0162, sCpuMipsMarkI}, {0x0163, sCpuMipsMarkII}, {0x0166, sCpuMipsMarkIII}, {0x0168, sCpuR10000},
    {0x0184, sCpuAlpha},     {0x01F0, sCpuPowerPC},    {0x0268, sCpu68000},       {0x0290, sCpuPARisc},
};

// Optional header fields up to the checksum, then the four stack and heap sizes.
const HeaderField kOptionalFieldsHead[] = {
    {sOptMagic, 0, Width::Signed16},
    {sOptMajorLinker, 2, Width::Unsigned8},
    {sOptMinorLinker, 3, Width::Unsigned8},
    {sOptSizeOfCode, 4, Width::Signed32},
    {sOptInitializedData, 8, Width::Signed32},
    {sOptUninitializedData, 12, Width::Signed32},
    {sOptEntryPoint, 16, Width::Signed32},
    {sOptBaseOfCode, 20, Width::Signed32},
    {sOptBaseOfData, 24, Width::Signed32},
    {sOptImageBase, 28, Width::Signed32},
    {sOptSectionAlignment, 32, Width::Signed32},
    {sOptFileAlignment, 36, Width::Signed32},
    {sOptMajorOS, 40, Width::Signed16},
    {sOptMinorOS, 42, Width::Signed16},
    {sOptMajorImage, 44, Width::Signed16},
    {sOptMinorImage, 46, Width::Signed16},
    {sOptMajorSubsystem, 48, Width::Signed16},
    {sOptMinorSubsystem, 50, Width::Signed16},
    {sOptWin32Version, 52, Width::Signed32},
    {sOptSizeOfImage, 56, Width::Signed32},
    {sOptSizeOfHeaders, 60, Width::Signed32},
    {sOptCheckSum, 64, Width::Signed32},
};

// These start at 72 because 68 and 70 hold the subsystem and DLL characteristics. Those two are
// written as named lines between the head and these fields.
const HeaderField kOptionalFieldsStackHeap[] = {
    {sOptStackReserve, 72, Width::Signed32},
    {sOptStackCommit, 76, Width::Signed32},
    {sOptHeapReserve, 80, Width::Signed32},
    {sOptHeapCommit, 84, Width::Signed32},
};

// A single field, passed to AddFieldLines with a count of 1.
const HeaderField kOptionalRvaAndSizes = {sOptRvaAndSizes, 92, Width::Signed32};

// Offsets in the optional header of the fields that are shown as text rather than numbers.
constexpr std::size_t kSubsystem = 68;
constexpr std::size_t kDllCharacteristics = 70;
constexpr std::size_t kLoaderFlags = 88;

// A subsystem value missing from this table adds no line at all.
const ValueText kSubsystems[] = {
    {1, sSubsystemNative}, {2, sSubsystemWindowsGui}, {3, sSubsystemWindowsCui},
    {5, sSubsystemOS2Cui}, {7, sSubsystemPosixCui},
};

// Tested bit by bit: each set bit adds its own line under the same label, so 0x0005 gives two
// lines. Bits outside these four give none.
const ValueText kDllFlags[] = {
    {0x0001, sDllProcessInit},
    {0x0002, sDllProcessTerm},
    {0x0004, sDllThreadInit},
    {0x0008, sDllThreadTerm},
};

// Matched as a whole value, not per bit: a loader-flags value of 3 finds no entry and shows
// sLoaderNoFlags.
const ValueText kLoaderFlagTexts[] = {
    {1, sLoaderBreakpoint},
    {2, sLoaderDebugger},
};

// The text that the table pairs with value, or nullptr.
template <std::size_t N> const char* TextOf(const ValueText (&table)[N], std::uint32_t value) {
    // A linear scan that returns the first entry whose value matches.
    for (const ValueText& entry : table)
        if (entry.Value == value)
            return entry.Text;
    return nullptr;
}

// The label and its tab, with room for the value that follows.
std::string LineStart(const char* label, std::size_t valueLength) {
    // Reserves the label, the tab and the value's length up front, so the value appended
    // afterwards needs no second allocation.
    const std::size_t labelLength = std::strlen(label);
    std::string line;
    line.reserve(labelLength + 1 + valueLength);
    line.append(label, labelLength);
    line += '\t';
    return line;
}

void AddHeaderLine(TStringList& lines, const char* label, const char* value) {
    const std::size_t valueLength = std::strlen(value);
    std::string line = LineStart(label, valueLength);
    line.append(value, valueLength);
    lines.Add(std::move(line));
}

// Each line reserves NumberRoom for its value: 11 characters in decimal, enough for -2147483648,
// or 16 in hex.
void AddFieldLines(TStringList& lines, const TPEFileInfo& reader, const std::uint8_t* header,
                   const HeaderField* fields, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::string line = LineStart(fields[i].Label, reader.NumberRoom());
        reader.AppendNumber(line, FieldValue(header, fields[i]));
        lines.Add(std::move(line));
    }
}

} // namespace

// ParseFile calls this before it checks for PE, so even a file that is not PE gets all 17 lines.
// Bytes that a short read left unread stay zero.
void TPEFileInfo::FillDosHeaderLines() {
    FDosHeaderLines.Clear();
    FDosHeaderLines.Reserve(std::size(kDosFields));
    AddFieldLines(FDosHeaderLines, *this, FDosHeader.data(), kDosFields, std::size(kDosFields));
}

// Returns empty when the file is not PE, since the file header was then never read.
std::string TPEFileInfo::GetMachineName() const {
    if (!FIsPE)
        return std::string();
    const char* name = TextOf(kMachines, U16(FFileHeader.data(), 0));
    return name != nullptr ? name : sCpuUnknown;
}

// Seven lines: the machine name, then the six numeric fields.
void TPEFileInfo::FillFileHeaderLines() {
    FFileHeaderLines.Clear();
    FFileHeaderLines.Reserve(1 + std::size(kFileFields));
    AddHeaderLine(FFileHeaderLines, sFileMachine, GetMachineName().c_str());
    AddFieldLines(FFileHeaderLines, *this, FFileHeader.data(), kFileFields, std::size(kFileFields));
}

void TPEFileInfo::FillOptionalHeaderLines() {
    FOptionalHeaderLines.Clear();
    // Room for the most lines there can be: the head's fields, a subsystem, every DLL flag, the
    // stack and heap fields, the loader flags and the number of directory entries.
    FOptionalHeaderLines.Reserve(std::size(kOptionalFieldsHead) + 1 + std::size(kDllFlags) +
                                 std::size(kOptionalFieldsStackHeap) + 1 + 1);
    const std::uint8_t* header = FOptionalHeader.data();
    AddFieldLines(FOptionalHeaderLines, *this, header, kOptionalFieldsHead, std::size(kOptionalFieldsHead));

    // Written only when the subsystem is known, so the count of lines varies from file to file.
    if (const char* subsystem = TextOf(kSubsystems, U16(header, kSubsystem)))
        AddHeaderLine(FOptionalHeaderLines, sOptSubsystem, subsystem);
    const std::uint16_t dllFlags = U16(header, kDllCharacteristics);
    for (const ValueText& flag : kDllFlags)
        if (dllFlags & flag.Value)
            AddHeaderLine(FOptionalHeaderLines, sOptDllCharacteristics, flag.Text);

    AddFieldLines(FOptionalHeaderLines, *this, header, kOptionalFieldsStackHeap,
                  std::size(kOptionalFieldsStackHeap));
    // Read as unsigned 32 bits, so it can match the unsigned entries of the table.
    const char* loaderFlags = TextOf(kLoaderFlagTexts, U32(header, kLoaderFlags));
    AddHeaderLine(FOptionalHeaderLines, sOptLoaderFlags,
                  loaderFlags != nullptr ? loaderFlags : sLoaderNoFlags);
    // The last line is the number of data-directory entries, at offset 92.
    AddFieldLines(FOptionalHeaderLines, *this, header, &kOptionalRvaAndSizes, 1);
}
