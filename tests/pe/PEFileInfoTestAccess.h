// Lets the tests run the reader's inner steps on a finished reader, with its file opened again.
#pragma once

#include "pe/PEFileInfo.h"

class TPEFileInfoTestAccess {
  public:
    // Opens a second stream on the reader's file and installs it as the reader's stream, so its
    // inner read steps can run again. FStream is declared after FReader, so FReader is bound
    // first.
    explicit TPEFileInfoTestAccess(TPEFileInfo& reader) : FReader(reader), FStream(reader.FFileName) {
        FReader.FStream = &FStream;
    }
    // Clears the reader's pointer before FStream is destroyed, so the reader never points at a
    // dead stream.
    ~TPEFileInfoTestAccess() { FReader.FStream = nullptr; }
    TPEFileInfoTestAccess(const TPEFileInfoTestAccess&) = delete;
    TPEFileInfoTestAccess& operator=(const TPEFileInfoTestAccess&) = delete;

    TFileStream& Stream() { return *FReader.FStream; }
    std::int32_t SectionTableOffset() const { return FReader.FSectionTableOffset; }
    std::int32_t OptionalHeaderEnd() const { return FReader.FOptionalHeaderEnd; }
    bool FindSection(std::int32_t rva, TPEFileInfo::TSectionHeader& section) {
        return FReader.FindSection(rva, section);
    }
    std::string ReadNameAt(std::int32_t offset) { return FReader.ReadNameAt(offset); }
    void ReadImportThunks(const TPEFileInfo::TImportDescriptor& descriptor, std::int32_t delta,
                          TImportExport& imports, std::int64_t itemLimit) {
        // The thunk walk takes items from FImportItemsLeft, so that count must be set before each
        // call.
        FReader.FImportItemsLeft = itemLimit;
        FReader.ReadImportThunks(descriptor, delta, imports);
    }

  private:
    TPEFileInfo& FReader;
    TFileStream FStream;
};
