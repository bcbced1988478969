// libFuzzer target for the PE reader: any bytes, read in both number modes with all five lists
// walked. The reader may refuse a file only with EReadError; anything else that leaves it, a
// sanitizer report, a list out of order or results that differ between the modes beyond the
// numbers' text is a finding.
#include "Exceptions.h"
#include "PEFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// One file in memory per fuzzing process, rewritten for every input.
class MemoryFile {
  public:
    MemoryFile() : FFd(memfd_create("pelk-fuzz-input", 0)) {
        if (FFd < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        FPath = "/proc/self/fd/" + std::to_string(FFd);
    }
    ~MemoryFile() { close(FFd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(FFd, 0) != 0 ||
            (size > 0 && pwrite(FFd, data, size, 0) != static_cast<ssize_t>(size))) {
            std::perror("writing the input");
            std::abort();
        }
        return FPath;
    }

  private:
    int FFd;
    std::string FPath;
};

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "reader invariant broken: %s\n", what);
        std::abort();
    }
}

// What must not depend on the number mode: every list's length, the exported names, the
// imported DLLs and their items.
struct Outcome {
    bool Refused = false;
    std::vector<std::size_t> Counts;
    std::vector<std::string> ExportNames;
    std::vector<std::string> Imports;
};

Outcome Read(const std::string& path, TNumberMode mode) {
    Outcome outcome;
    try {
        const TPEFileInfo reader(path, mode);
        const TStringList* lists[] = {&reader.GetDosHeaderLines(), &reader.GetFileHeaderLines(),
                                      &reader.GetOptionalHeaderLines(), &reader.GetExportList(),
                                      &reader.GetImportList()};
        for (const TStringList* list : lists)
            outcome.Counts.push_back(static_cast<std::size_t>(list->Count()));

        const TStringList& exports = reader.GetExportList();
        for (int i = 0; i < exports.Count(); ++i) {
            const std::string& line = exports[i];
            Require(i == 0 || CompareText(exports[i - 1], line) <= 0, "export lines sorted");
            // name TAB ordinal TAB address; the name may hold tabs itself, the numbers do not.
            const std::size_t address = line.rfind('\t');
            Require(address != std::string::npos && address > 0, "an export line has two tabs");
            const std::size_t ordinal = line.rfind('\t', address - 1);
            Require(ordinal != std::string::npos, "an export line has two tabs");
            outcome.ExportNames.push_back(line.substr(0, ordinal));
        }
        std::sort(outcome.ExportNames.begin(), outcome.ExportNames.end());

        const TStringList& imports = reader.GetImportList();
        for (int i = 0; i < imports.Count(); ++i) {
            const auto* dll = dynamic_cast<const TImportExport*>(imports.Objects(i));
            Require(dll != nullptr, "every import line carries its DLL's items");
            std::string text = imports[i];
            for (int k = 0; k < dll->Count(); ++k)
                text += "|" + std::to_string(dll->Item(k)->FHintOrdinal) + ":" + dll->Item(k)->FItemName;
            outcome.Imports.push_back(text);
        }
        Require(reader.GetDosHeaderLines().Count() == 17, "17 DOS header lines");
    } catch (const EReadError& error) {
        Require(error.Message() == "Stream read error", "the read error's text");
        outcome.Refused = true;
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const std::string& path = file.Write(data, size);
    const Outcome decimal = Read(path, nmDecimal);
    const Outcome hex = Read(path, nmHex);
    Require(decimal.Refused == hex.Refused, "both modes refuse the same files");
    Require(decimal.Counts == hex.Counts, "both modes make as many lines");
    Require(decimal.ExportNames == hex.ExportNames, "both modes export the same names");
    Require(decimal.Imports == hex.Imports, "both modes import the same items");
    return 0;
}
