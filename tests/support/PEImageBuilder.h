// Builds PE byte images in memory for the reader's tests, hostile layouts included, and
// writes them to temporary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PEImage {
  public:
    // Every Put grows the image as needed; new bytes are zero.
    void Put8(std::size_t offset, std::uint8_t value);
    void Put16(std::size_t offset, std::uint16_t value);
    void Put32(std::size_t offset, std::uint32_t value);
    // The text's bytes, followed by a NUL unless withNul is false.
    void PutText(std::size_t offset, const std::string& text, bool withNul = true);
    void Resize(std::size_t size) { FBytes.resize(size); }
    std::size_t Size() const { return FBytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

  private:
    std::vector<std::uint8_t> FBytes;
};

// The layout of the images that MakePE builds.
namespace Layout {
constexpr std::size_t Lfanew = 0x80;
constexpr std::size_t FileHeader = Lfanew + 4;
constexpr std::size_t OptionalHeader = FileHeader + 20;
constexpr std::size_t SectionTable = OptionalHeader + 224;
constexpr std::size_t ExportDirectoryRva = OptionalHeader + 96;
constexpr std::size_t ImportDirectoryRva = OptionalHeader + 104;
// The one section of DefaultSections: RVA 0x1000.. held at file offset 0x400.
constexpr std::uint32_t SectionRva = 0x1000;
constexpr std::uint32_t SectionRaw = 0x400;
constexpr std::uint32_t Delta = SectionRva - SectionRaw;
} // namespace Layout

struct SectionSpec {
    std::uint32_t VirtualAddress;
    std::uint32_t VirtualSize;
    std::uint32_t PointerToRawData;
};

// "MZ", e_lfanew 0x80, the PE signature, a file header for i386 with the given sections and
// a 32-bit optional header (Magic 0x10B, 16 data directories); the image ends behind the
// section table.
PEImage MakePE(const std::vector<SectionSpec>& sections);
// One section: VirtualAddress 0x1000, VirtualSize 0x10000, PointerToRawData 0x400.
std::vector<SectionSpec> DefaultSections();

struct ExportSpec {
    std::int32_t Base = 1;
    std::vector<std::string> Names;       // the name-pointer table's names, in table order
    std::vector<std::uint16_t> Ordinals;  // ordinal-table entries, parallel to Names
    std::vector<std::uint32_t> Functions; // the function-address table
    // Counts written into the directory; by default the sizes of the tables above.
    std::int64_t NumberOfFunctions = -1;
    std::int64_t NumberOfNames = -1;
    std::uint32_t Characteristics = 0;
};

// Writes the export directory at file offset `at` (tables and names behind it), with RVAs
// of file offset + Layout::Delta, and points data directory 0 at it.
void WriteExports(PEImage& image, std::size_t at, const ExportSpec& spec);

struct ThunkSpec {
    std::uint32_t Ordinal = 0; // with ByOrdinal: the whole thunk value, bit 31 is set for you
    bool ByOrdinal = false;
    std::uint16_t Hint = 0;
    std::string Name;
};

struct DllImportSpec {
    std::string DllName;
    std::vector<ThunkSpec> Thunks;
    // Where the descriptor's thunk array is read: OriginalFirstThunk, or FirstThunk when
    // OriginalFirstThunk is 0. The other array gets a different, bogus content.
    bool UseOriginalFirstThunk = true;
};

// Writes the import descriptors at file offset `at`, ended by an all-zero descriptor, the
// names and thunk arrays behind them, with RVAs of file offset + Layout::Delta, and points
// data directory 1 at them. Returns the file offset behind everything written.
std::size_t WriteImports(PEImage& image, std::size_t at, const std::vector<DllImportSpec>& dlls);

// A file holding the given bytes, removed again when the object goes.
class TempFile {
  public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes);
    explicit TempFile(const PEImage& image) : TempFile(image.Bytes()) {}
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return FPath; }

  private:
    std::string FPath;
};
