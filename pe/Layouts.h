// The fields of the PE structures that the reader reads as a whole, by name: each structure is
// read as raw bytes first (a plain read may deliver fewer, which stay zero), then decoded here.
#pragma once

#include "pe/RawBytes.h"

#include <cstdint>

namespace PELayouts {

// IMAGE_SECTION_HEADER, 40 bytes: the fields that map an RVA to a file offset.
constexpr std::int32_t kSectionHeaderSize = 40;
struct SectionHeader {
    std::int32_t VirtualSize, VirtualAddress, PointerToRawData;
};
inline SectionHeader DecodeSectionHeader(const std::uint8_t* bytes) {
    return {RawBytes::Signed32(bytes, 8), RawBytes::Signed32(bytes, 12), RawBytes::Signed32(bytes, 20)};
}

// IMAGE_IMPORT_DESCRIPTOR, 20 bytes.
constexpr std::int32_t kImportDescriptorSize = 20;
struct ImportDescriptor {
    std::int32_t OriginalFirstThunk, Name, FirstThunk;
};
inline ImportDescriptor DecodeImportDescriptor(const std::uint8_t* bytes) {
    return {RawBytes::Signed32(bytes, 0), RawBytes::Signed32(bytes, 12), RawBytes::Signed32(bytes, 16)};
}

// IMAGE_EXPORT_DIRECTORY, 40 bytes.
constexpr std::int32_t kExportDirectorySize = 40;
struct ExportDirectory {
    std::int32_t Characteristics, Base, NumberOfFunctions, NumberOfNames;
    std::int32_t AddressOfFunctions, AddressOfNames, AddressOfNameOrdinals;
};
inline ExportDirectory DecodeExportDirectory(const std::uint8_t* bytes) {
    using RawBytes::Signed32;
    return {Signed32(bytes, 0),  Signed32(bytes, 16), Signed32(bytes, 20), Signed32(bytes, 24),
            Signed32(bytes, 28), Signed32(bytes, 32), Signed32(bytes, 36)};
}

} // namespace PELayouts
