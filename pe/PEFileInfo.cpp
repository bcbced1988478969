#include "pe/PEFileInfo.h"

#include "pe/PEStrings.h"
#include "pe/Layouts.h"
#include "pe/RawBytes.h"

#include <charconv>

using namespace RawBytes;
using namespace PELayouts;

namespace {

// Lends the reader a stream while parsing runs and takes it back when parsing ends, normally,
// early or by an exception, keeping what the stream did with the file.
class StreamLoan {
  public:
    StreamLoan(TFileStream& stream, TFileStream*& borrower, TStreamStatistics& statistics)
        : FStream(stream), FBorrower(borrower), FStatistics(statistics) {
        FBorrower = &FStream;
    }
    StreamLoan(const StreamLoan&) = delete;
    StreamLoan& operator=(const StreamLoan&) = delete;
    ~StreamLoan() {
        FStatistics = FStream.Statistics();
        FBorrower = nullptr;
    }

  private:
    TFileStream& FStream;
    TFileStream*& FBorrower;
    TStreamStatistics& FStatistics;
};

constexpr std::uint16_t kMZ = 0x5A4D;
constexpr std::size_t kElfanew = 60;
constexpr std::size_t kNumberOfSections = 2;

} // namespace

TPEFileInfo::TPEFileInfo(const std::string& FileName, TNumberMode NumberMode)
    : FFileName(FileName), FNumberMode(NumberMode) {
    ParseFile();
}

TPEFileInfo::~TPEFileInfo() = default;

std::string TPEFileInfo::FormatNumber(std::int32_t Value) const {
    char text[kNumberRoom];
    return std::string(text, FormatNumberTo(text, Value));
}

void TPEFileInfo::AppendNumber(std::string& Text, std::int32_t Value) const {
    char text[kNumberRoom];
    Text.append(text, FormatNumberTo(text, Value));
}

std::size_t TPEFileInfo::FormatNumberTo(char* Out, std::int32_t Value) const {
    if (FNumberMode == nmDecimal)
        return static_cast<std::size_t>(std::to_chars(Out, Out + kNumberRoom, Value).ptr - Out);
    static const char hex[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(Value);
    for (std::size_t i = kNumberRoom; i-- > 0; bits >>= 4)
        Out[i] = hex[bits & 0xF];
    return kNumberRoom;
}

void TPEFileInfo::SetPosition(std::int32_t Offset) {
    FStream->SetPosition(Offset);
}

std::int32_t TPEFileInfo::ReadPlain(void* Buffer, std::int32_t Count) {
    return FStream->Read(Buffer, Count);
}

std::size_t TPEFileInfo::ReadName(char* Buffer, std::int32_t Window) {
    // The text read ends at its first NUL, if the window holds one.
    const std::int32_t got = FStream->ReadText(Buffer, Window);
    if (got <= 0)
        return 0;
    return static_cast<std::size_t>(Buffer[got - 1] == '\0' ? got - 1 : got);
}

void TPEFileInfo::ParseFile() {
    // On the stack, not the heap: its blocks are the largest memory a reader uses, and under
    // Wine a heap block that large is committed afresh, page by page, for nearly every file.
    // The file is closed when this returns.
    TFileStream stream(FFileName);
    const StreamLoan loan(stream, FStream, FStreamStatistics);

    ReadPlain(FDosHeader.data(), static_cast<std::int32_t>(FDosHeader.size()));
    FIsMZ = U16(FDosHeader.data(), 0) == kMZ;

    SetPosition(Signed32(FDosHeader.data(), kElfanew));
    std::uint8_t signature[4] = {};
    FIsPE = ReadPlain(signature, 4) == 4 && signature[0] == 'P' && signature[1] == 'E' && signature[2] == 0 &&
            signature[3] == 0;

    FillDosHeaderLines();
    if (!FIsPE) {
        FFileHeaderLines.Add(PEStrings::sNotAPEFile);
        return;
    }

    ReadPlain(FFileHeader.data(), static_cast<std::int32_t>(FFileHeader.size()));
    // Always the 32-bit layout, whatever SizeOfOptionalHeader says; the section table is
    // taken to follow it directly.
    ReadPlain(FOptionalHeader.data(), static_cast<std::int32_t>(FOptionalHeader.size()));
    FOptionalHeaderEnd = static_cast<std::int32_t>(FStream->Position());
    FSectionTableOffset = FOptionalHeaderEnd;

    ReadImports();
    ReadExports();
    FillOptionalHeaderLines();
    FillFileHeaderLines();
}

bool TPEFileInfo::FindSection(std::int32_t RVA, TSectionHeader& Section) {
    const std::int32_t count = Signed16(FFileHeader.data(), kNumberOfSections);
    for (std::int32_t i = 0; i < count; ++i) {
        SetPosition(WrapAdd(FSectionTableOffset, WrapMul(kSectionHeaderSize, i)));
        Section.fill(0);
        if (ReadPlain(Section.data(), kSectionHeaderSize) != kSectionHeaderSize)
            return false;
        const SectionHeader header = DecodeSectionHeader(Section.data());
        if (header.VirtualAddress <= RVA && RVA < WrapAdd(header.VirtualAddress, header.VirtualSize))
            return true;
    }
    return false;
}

bool TPEFileInfo::FindDirectory(std::size_t Entry, std::int32_t& RVA, std::int32_t& Delta) {
    RVA = Signed32(FOptionalHeader.data(), Entry);
    TSectionHeader section{};
    if (!FindSection(RVA, section))
        return false;
    // VirtualAddress - PointerToRawData of the section that holds the directory.
    const SectionHeader header = DecodeSectionHeader(section.data());
    Delta = WrapSub(header.VirtualAddress, header.PointerToRawData);
    return true;
}
