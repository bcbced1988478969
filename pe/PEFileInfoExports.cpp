// The export table: one "name<TAB>ordinal<TAB>address" line per named export, sorted.
#include "PEFileInfo.h"

#include "RawBytes.h"

#include <algorithm>

using namespace RawBytes;

namespace {

constexpr std::size_t kExportDirectoryRva = 96; // in the optional header
constexpr std::int32_t kExportDirectorySize = 40;
constexpr std::int32_t kNameWindow = 256;

struct ExportDirectory {
    std::int32_t Characteristics, Base, NumberOfFunctions, NumberOfNames;
    std::int32_t AddressOfFunctions, AddressOfNames, AddressOfNameOrdinals;
};

ExportDirectory DecodeExportDirectory(const std::uint8_t* bytes) {
    return {Signed32(bytes, 0),  Signed32(bytes, 16), Signed32(bytes, 20), Signed32(bytes, 24),
            Signed32(bytes, 28), Signed32(bytes, 32), Signed32(bytes, 36)};
}

} // namespace

void TPEFileInfo::ReadExports() {
    FExports.Clear();
    std::int32_t rva = 0, delta = 0;
    if (!FindDirectory(kExportDirectoryRva, rva, delta))
        return;

    SetPosition(WrapSub(rva, delta));
    std::uint8_t raw[kExportDirectorySize] = {};
    if (ReadPlain(raw, kExportDirectorySize) != kExportDirectorySize)
        return;
    const ExportDirectory dir = DecodeExportDirectory(raw);
    if (dir.Characteristics != 0)
        return;

    const std::int32_t n = std::min(dir.NumberOfFunctions, dir.NumberOfNames);
    if (n <= 0)
        return;
    // A damaged directory may claim billions of entries; the ordinal table alone needs two
    // bytes of file per entry, so room beyond that would never be used.
    FExports.Reserve(static_cast<std::size_t>(std::min<std::int64_t>(n, FStream->Size() / 2)));

    std::vector<std::uint16_t> indexes;
    ReadExportOrdinals(WrapSub(dir.AddressOfNameOrdinals, delta), n, dir.Base, indexes);
    ReadExportNames(WrapSub(dir.AddressOfNames, delta), n, delta);
    ReadExportAddresses(WrapSub(dir.AddressOfFunctions, delta), indexes);
    FExports.Sort();
}

// Pass 1: one sequential run over the ordinal table; each line starts as "<TAB>ordinal<TAB>".
void TPEFileInfo::ReadExportOrdinals(std::int32_t Offset, std::int32_t Count, std::int32_t Base,
                                     std::vector<std::uint16_t>& Indexes) {
    SetPosition(Offset);
    for (std::int32_t i = 0; i < Count; ++i) {
        std::uint8_t entry[2];
        FStream->ReadBuffer(entry, 2);
        const std::uint16_t index = U16(entry, 0);
        Indexes.push_back(index);
        FExports.Add("\t" + FormatNumber(WrapAdd(index, Base)) + "\t");
    }
}

// Pass 2: the name that name-pointer entry i points to goes in front of line i.
void TPEFileInfo::ReadExportNames(std::int32_t Offset, std::int32_t Count, std::int32_t Delta) {
    for (std::int32_t i = 0; i < Count; ++i) {
        SetPosition(WrapAdd(Offset, WrapMul(4, i)));
        SetPosition(WrapSub(ReadExactInt32(), Delta));
        char name[kNameWindow];
        const std::int32_t got = ReadPlain(name, kNameWindow);
        FExports.Put(i, NameFromBytes(name, got) + FExports[i]);
    }
}

// Pass 3: line i gets the function-address entry that its ordinal-table entry selects.
void TPEFileInfo::ReadExportAddresses(std::int32_t Offset, const std::vector<std::uint16_t>& Indexes) {
    for (std::size_t i = 0; i < Indexes.size(); ++i) {
        SetPosition(WrapAdd(Offset, 4 * static_cast<std::int32_t>(Indexes[i])));
        const int line = static_cast<int>(i);
        FExports.Put(line, FExports[line] + FormatNumber(ReadExactInt32()));
    }
}

std::int32_t TPEFileInfo::ReadExactInt32() {
    std::uint8_t value[4];
    FStream->ReadBuffer(value, 4);
    return Signed32(value, 0);
}
