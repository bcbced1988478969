// Reads one 32-bit PE file: its constructor opens the file, renders the DOS, file and
// optional headers as "label<TAB>value" lines, collects the imports per DLL and the exports
// as sorted "name<TAB>ordinal<TAB>address" lines, and closes the file again.
#pragma once

#include "base/FileStream.h"
#include "pe/ImportExport.h"
#include "pe/NumberMode.h"
#include "base/StringList.h"
#include "base/TObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TPEFileInfo : public TObject {
  public:
    // Raises EFOpenError when the file cannot be opened, EReadError when an export table
    // ends inside the file and std::bad_alloc when its lines cannot be held; a file that is
    // not PE is no error.
    TPEFileInfo(const std::string& FileName, TNumberMode NumberMode);
    ~TPEFileInfo() override;

    std::string FormatNumber(std::int32_t Value) const;
    // The longest text FormatNumber gives: 16 hexadecimal digits.
    static constexpr std::size_t kNumberRoom = 16;
    // Writes the text FormatNumber gives for Value to Out (room for kNumberRoom characters,
    // no NUL) and returns its length.
    std::size_t FormatNumberTo(char* Out, std::int32_t Value) const;
    // The longest text FormatNumber gives in this reader's mode: 11 characters in decimal.
    std::size_t NumberRoom() const { return FNumberMode == nmDecimal ? 11 : kNumberRoom; }
    // Appends the text FormatNumber gives for Value.
    void AppendNumber(std::string& Text, std::int32_t Value) const;
    // The processor named by the file header's Machine field; empty for a file that is not PE.
    std::string GetMachineName() const;

    const TStringList& GetExportList() const { return FExports; }
    // One line per imported DLL, its object the DLL's TImportExport.
    const TStringList& GetImportList() const { return FImports; }
    const TStringList& GetDosHeaderLines() const { return FDosHeaderLines; }
    const TStringList& GetFileHeaderLines() const { return FFileHeaderLines; }
    const TStringList& GetOptionalHeaderLines() const { return FOptionalHeaderLines; }
    bool IsPE() const { return FIsPE; }
    // What reading the file cost: system reads and bytes, for benchmarks and tests.
    const TStreamStatistics& GetStreamStatistics() const { return FStreamStatistics; }
    bool IsMZ() const { return FIsMZ; }

    using TSectionHeader = std::array<std::uint8_t, 40>;
    using TImportDescriptor = std::array<std::uint8_t, 20>;

  private:
    friend class TPEFileInfoTestAccess;

    void ParseFile();
    bool FindSection(std::int32_t RVA, TSectionHeader& Section);
    // The RVA of the data directory entry at optional-header offset Entry and the delta that
    // turns every RVA reached from it into a file offset; false when no section holds it.
    bool FindDirectory(std::size_t Entry, std::int32_t& RVA, std::int32_t& Delta);
    void SetPosition(std::int32_t Offset);
    std::int32_t ReadPlain(void* Buffer, std::int32_t Count);
    // A name read from a window of Window bytes at the position with a plain read: the bytes
    // up to the first NUL, or all that were read. Returns its length; it is put in Buffer.
    // The stream moves on as the plain read moves it, though the bytes behind the NUL are
    // not read.
    std::size_t ReadName(char* Buffer, std::int32_t Window);

    void ReadExports();
    void ReadExportOrdinals(std::int32_t Count, std::vector<std::uint16_t>& Indexes);
    // Pass 2 adds line i to FExports, pass 3 completes it there.
    void ReadExportNames(std::int32_t Offset, std::int32_t Delta, std::int32_t Base,
                         const std::vector<std::uint16_t>& Indexes);
    void ReadExportAddresses(std::int32_t Offset, const std::vector<std::uint16_t>& Indexes);
    // Whether pass 1 or 2 must end with a read error: the ordinal table of Count entries read
    // from the position runs past the end of the file, or a name-pointer entry does.
    bool ExportTablesPastTheEnd(std::int32_t Count, std::int32_t NamesOffset) const;
    // Whether one of the function-address entries that the ordinals select lies at an offset
    // the stream takes but ends past the end of the file, so that pass 3 must fail.
    bool FunctionEntryPastTheEnd(std::int32_t Offset, const std::vector<std::uint16_t>& Indexes) const;
    std::int32_t ReadExactInt32();

    void ReadImports();
    std::string ReadNameAt(std::int32_t Offset);
    void ReadImportThunks(const TImportDescriptor& Descriptor, std::int32_t Delta, TImportExport& Imports);
    void AddImportItem(std::uint32_t Thunk, std::int32_t Delta, TImportExport& Imports);

    void FillDosHeaderLines();
    void FillFileHeaderLines();
    void FillOptionalHeaderLines();

    std::int32_t FOptionalHeaderEnd = 0;
    // The file's stream while the constructor parses it; nullptr before and after.
    TFileStream* FStream = nullptr;
    std::string FFileName;
    bool FIsPE = false;
    bool FIsMZ = false;
    TStringList FImports;
    TStringList FExports;
    TStringList FDosHeaderLines;
    TStringList FFileHeaderLines;
    TStringList FOptionalHeaderLines;
    std::int32_t FSectionTableOffset = 0;
    std::array<std::uint8_t, 64> FDosHeader{};
    std::array<std::uint8_t, 20> FFileHeader{};
    std::array<std::uint8_t, 224> FOptionalHeader{};
    TNumberMode FNumberMode = nmDecimal;

    // The import walk's item bound, so that a damaged file whose descriptors all share one long
    // thunk array costs work and memory linear in its size: no more items in all than the
    // file could hold as distinct 4-byte thunks.
    std::int64_t FImportItemsLeft = 0;
    TStreamStatistics FStreamStatistics;
};
