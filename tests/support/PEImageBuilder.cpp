/*
 * Writes PE structures into a growable byte vector at chosen file offsets. MakePE lays down the
 * headers and the section table. WriteExports and WriteImports then place their tables at a
 * caller's offset and point the data directories at them, turning file offsets into RVAs by adding
 * Layout::Delta. TempFile puts the result on disk.
 */
#include "tests/support/PEImageBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

// Growing to offset + 1 zero-fills any gap, so a table may be placed past the current end.
void PEImage::Put8(std::size_t offset, std::uint8_t value) {
    if (FBytes.size() < offset + 1)
        FBytes.resize(offset + 1);
    FBytes[offset] = value;
}

// Little-endian: 0x1234 puts 0x34 at offset and 0x12 at offset + 1.
void PEImage::Put16(std::size_t offset, std::uint16_t value) {
    Put8(offset, static_cast<std::uint8_t>(value));
    Put8(offset + 1, static_cast<std::uint8_t>(value >> 8));
}

void PEImage::Put32(std::size_t offset, std::uint32_t value) {
    Put16(offset, static_cast<std::uint16_t>(value));
    Put16(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

void PEImage::PutText(std::size_t offset, const std::string& text, bool withNul) {
    for (std::size_t i = 0; i < text.size(); ++i)
        Put8(offset + i, static_cast<std::uint8_t>(text[i]));
    if (withNul)
        Put8(offset + text.size(), 0);
}

std::vector<SectionSpec> DefaultSections() {
    return {{Layout::SectionRva, 0x10000, Layout::SectionRaw}};
}

PEImage MakePE(const std::vector<SectionSpec>& sections) {
    PEImage image;
    image.PutText(0, "MZ", false);
    image.Put32(60, Layout::Lfanew);
    image.PutText(Layout::Lfanew, std::string("PE\0\0", 4), false);
    image.Put16(Layout::FileHeader + 0, 0x014C);
    image.Put16(Layout::FileHeader + 2, static_cast<std::uint16_t>(sections.size()));
    image.Put16(Layout::FileHeader + 16, 224);
    image.Put16(Layout::FileHeader + 18, 0x2102);
    image.Put16(Layout::OptionalHeader + 0, 0x10B);
    image.Put32(Layout::OptionalHeader + 28, 0x10000000);
    image.Put32(Layout::OptionalHeader + 92, 16);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::size_t at = Layout::SectionTable + 40 * i;
        // Names repeat every ten sections; the six-character name leaves the rest of the
        // eight-byte field zero.
        image.PutText(at, ".sect" + std::to_string(i % 10), false);
        image.Put32(at + 8, sections[i].VirtualSize);
        image.Put32(at + 12, sections[i].VirtualAddress);
        image.Put32(at + 16, sections[i].VirtualSize);
        image.Put32(at + 20, sections[i].PointerToRawData);
    }
    // The image ends right after the section table; section contents exist only where later writes
    // grow it.
    image.Resize(Layout::SectionTable + 40 * sections.size());
    return image;
}

namespace {
std::uint32_t Rva(std::size_t fileOffset) {
    // Delta is 0x1000 − 0x400 = 0xC00, so file offset 0x400 maps to RVA 0x1000.
    return static_cast<std::uint32_t>(fileOffset) + Layout::Delta;
}
} // namespace

void WriteExports(PEImage& image, std::size_t at, const ExportSpec& spec) {
    // The tables follow the 40-byte directory back to back. With 2 functions, 1 name and 1 ordinal
    // at 0x400, the functions sit at 0x428, the names at 0x430, the ordinals at 0x434 and the
    // strings at 0x436.
    const std::size_t functions = at + 40;
    const std::size_t names = functions + 4 * spec.Functions.size();
    const std::size_t ordinals = names + 4 * spec.Names.size();
    std::size_t text = ordinals + 2 * spec.Ordinals.size();
    image.Put32(Layout::ExportDirectoryRva, Rva(at));
    image.Put32(at + 0, spec.Characteristics);
    image.Put32(at + 16, static_cast<std::uint32_t>(spec.Base));
    // A negative count means the table's real size; any other value is written as given, so the
    // counts can disagree with the tables.
    const auto count = [](std::int64_t given, std::size_t actual) {
        return static_cast<std::uint32_t>(given >= 0 ? given : static_cast<std::int64_t>(actual));
    };
    image.Put32(at + 20, count(spec.NumberOfFunctions, spec.Functions.size()));
    image.Put32(at + 24, count(spec.NumberOfNames, spec.Names.size()));
    image.Put32(at + 28, Rva(functions));
    image.Put32(at + 32, Rva(names));
    image.Put32(at + 36, Rva(ordinals));
    for (std::size_t i = 0; i < spec.Functions.size(); ++i)
        image.Put32(functions + 4 * i, spec.Functions[i]);
    for (std::size_t i = 0; i < spec.Ordinals.size(); ++i)
        image.Put16(ordinals + 2 * i, spec.Ordinals[i]);
    for (std::size_t i = 0; i < spec.Names.size(); ++i) {
        image.Put32(names + 4 * i, Rva(text));
        image.PutText(text, spec.Names[i]);
        text += spec.Names[i].size() + 1;
    }
}

std::size_t WriteImports(PEImage& image, std::size_t at, const std::vector<DllImportSpec>& dlls) {
    image.Put32(Layout::ImportDirectoryRva, Rva(at));
    std::size_t next = at + 20 * (dlls.size() + 1);
    image.Put32(at + 20 * dlls.size(), 0); // the closing descriptor
    for (std::size_t d = 0; d < dlls.size(); ++d) {
        const DllImportSpec& dll = dlls[d];
        const std::size_t descriptor = at + 20 * d;
        const std::size_t name = next;
        image.PutText(name, dll.DllName);
        // Each DLL gets its name, then the read array and the other array, each ending in a zero
        // entry, then the hint/name entries. For example, "a.dll" with one named import at 0x400
        // has its name at 0x428, its arrays at 0x42E and 0x436, and the hint/name entry at 0x43E.
        const std::size_t read = name + dll.DllName.size() + 1;
        const std::size_t other = read + 4 * (dll.Thunks.size() + 1);
        next = other + 4 * (dll.Thunks.size() + 1);
        for (std::size_t t = 0; t < dll.Thunks.size(); ++t) {
            const ThunkSpec& thunk = dll.Thunks[t];
            // An ordinal import keeps its value with bit 31 set; a named one is replaced by the
            // RVA of its hint/name entry.
            std::uint32_t value = thunk.Ordinal | 0x80000000u;
            if (!thunk.ByOrdinal) {
                value = Rva(next);
                image.Put16(next, thunk.Hint);
                image.PutText(next + 2, thunk.Name);
                next += 2 + thunk.Name.size() + 1;
            }
            image.Put32(read + 4 * t, value);
            image.Put32(other + 4 * t, 0x80000000u | 0xBAD); // never to be read
        }
        image.Put32(read + 4 * dll.Thunks.size(), 0);
        image.Put32(other + 4 * dll.Thunks.size(), 0);
        // Without UseOriginalFirstThunk, OriginalFirstThunk is 0 and FirstThunk points at the read
        // array, so the real thunks sit where the descriptor is read from.
        image.Put32(descriptor + 0, dll.UseOriginalFirstThunk ? Rva(read) : 0);
        image.Put32(descriptor + 12, Rva(name));
        image.Put32(descriptor + 16, dll.UseOriginalFirstThunk ? Rva(other) : Rva(read));
    }
    // max never shrinks the image; the returned offset lets a caller place more data behind the
    // imports.
    image.Resize(std::max(image.Size(), next));
    return next;
}

TempFile::TempFile(const std::vector<std::uint8_t>& bytes) {
    static unsigned counter = 0;
    // A random run number plus a per-process counter keeps file names apart between test processes
    // and between files of one run.
    static const unsigned run = std::random_device()();
    FPath = (std::filesystem::temp_directory_path() /
             ("pelk_pe_" + std::to_string(run) + "_" + std::to_string(++counter) + ".bin"))
                .string();
    std::ofstream out(FPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + FPath);
}

TempFile::~TempFile() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove(FPath, ignored);
}
