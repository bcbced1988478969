// The export table: one "name<TAB>ordinal<TAB>address" line per named export, sorted.
#include "pe/PEFileInfo.h"

#include "base/Exceptions.h"
#include "pe/Layouts.h"
#include "pe/RawBytes.h"
#include "pe/TableBounds.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace RawBytes;
using namespace PELayouts;

namespace {

constexpr std::size_t kExportDirectoryRva = 96; // in the optional header
constexpr std::int32_t kNameWindow = 256;

// The file offset of the function-address entry that an ordinal-table entry selects.
std::int32_t FunctionEntryOffset(std::int32_t Table, std::uint16_t Index) {
    return WrapAdd(Table, 4 * static_cast<std::int32_t>(Index));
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
    const std::int32_t names = WrapSub(dir.AddressOfNames, delta);
    const std::int32_t functions = WrapSub(dir.AddressOfFunctions, delta);
    SetPosition(WrapSub(dir.AddressOfNameOrdinals, delta));
    // A damaged directory may claim billions of entries. Where its tables cannot lie inside
    // the file, the passes would end with a read error after reading towards the end: that
    // error comes at once, and nothing is reserved for it.
    if (ExportTablesPastTheEnd(n, names))
        throw EReadError();

    // Room for all n lines before the first is read, so that a count the memory cannot hold
    // fails here, not after the tables were read. Each line is made in FExports, with room
    // for its address, and completed there: one allocation per line, not per part.
    FExports.Reserve(static_cast<std::size_t>(n));
    std::vector<std::uint16_t> indexes;
    indexes.reserve(static_cast<std::size_t>(n));
    ReadExportOrdinals(n, indexes);
    // With the ordinals known, so is every function entry that pass 3 reads.
    if (FunctionEntryPastTheEnd(functions, indexes))
        throw EReadError();
    ReadExportNames(names, delta, dir.Base, indexes);
    ReadExportAddresses(functions, indexes);
    FExports.Sort();
}

// Pass 1: one sequential run over the ordinal table, from the position.
void TPEFileInfo::ReadExportOrdinals(std::int32_t Count, std::vector<std::uint16_t>& Indexes) {
    for (std::int32_t i = 0; i < Count; ++i) {
        std::uint8_t entry[2];
        FStream->ReadBuffer(entry, 2);
        Indexes.push_back(U16(entry, 0));
    }
}

// Pass 2: line i starts with the name that name-pointer entry i points to, then a tab, the
// ordinal (ordinal-table entry i + Base) and a tab.
void TPEFileInfo::ReadExportNames(std::int32_t Offset, std::int32_t Delta, std::int32_t Base,
                                  const std::vector<std::uint16_t>& Indexes) {
    for (std::size_t i = 0; i < Indexes.size(); ++i) {
        SetPosition(WrapAdd(Offset, WrapMul(4, static_cast<std::int32_t>(i))));
        SetPosition(WrapSub(ReadExactInt32(), Delta));
        // The line's start is put together here and copied once, with room for the address: no
        // more, as the lines of a large table are most of the memory a reader takes.
        char text[kNameWindow + 2 + kNumberRoom];
        std::size_t length = ReadName(text, kNameWindow);
        text[length++] = '\t';
        length += FormatNumberTo(text + length, WrapAdd(Indexes[i], Base));
        text[length++] = '\t';
        std::string line;
        line.reserve(length + NumberRoom());
        line.append(text, length);
        FExports.Add(std::move(line));
    }
}

// Pass 3: line i gets the function-address entry that its ordinal-table entry selects.
void TPEFileInfo::ReadExportAddresses(std::int32_t Offset, const std::vector<std::uint16_t>& Indexes) {
    for (std::size_t i = 0; i < Indexes.size(); ++i) {
        SetPosition(FunctionEntryOffset(Offset, Indexes[i]));
        AppendNumber(FExports.LineText(static_cast<int>(i)), ReadExactInt32());
    }
}

bool TPEFileInfo::ExportTablesPastTheEnd(std::int32_t Count, std::int32_t NamesOffset) const {
    return FStream->Position() + 2 * std::int64_t{Count} > FStream->Size() ||
           TableBounds::EntryPastTheEnd(NamesOffset, Count, FStream->Size());
}

bool TPEFileInfo::FunctionEntryPastTheEnd(std::int32_t Offset,
                                          const std::vector<std::uint16_t>& Indexes) const {
    return std::any_of(Indexes.begin(), Indexes.end(), [&](std::uint16_t index) {
        return TableBounds::EntryPastTheEnd(FunctionEntryOffset(Offset, index), 1, FStream->Size());
    });
}

std::int32_t TPEFileInfo::ReadExactInt32() {
    std::uint8_t value[4];
    FStream->ReadBuffer(value, 4);
    return Signed32(value, 0);
}
