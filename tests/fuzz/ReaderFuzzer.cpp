// libFuzzer target for the PE reader: any bytes, read in both number modes with all five lists
// walked. The reader may refuse a file only with EReadError; anything else that leaves it, a
// sanitizer report, a list out of order or results that differ between the modes beyond the
// numbers' text is a finding.
#include "base/Exceptions.h"
#include "pe/PEFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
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

// The reader for the file, or nullptr when the reader refused it as it may: with EReadError.
std::unique_ptr<TPEFileInfo> Build(const std::string& path, TNumberMode mode) {
    try {
        return std::make_unique<TPEFileInfo>(path, mode);
    } catch (const EReadError& error) {
        Require(error.Message() == "Stream read error", "the read error's text");
        return nullptr;
    }
}

// The exported names, sorted; checks the export lines' order and form on the way.
std::vector<std::string_view> ExportNames(const TPEFileInfo& reader) {
    const TStringList& exports = reader.GetExportList();
    std::vector<std::string_view> names;
    for (int i = 0; i < exports.Count(); ++i) {
        const std::string& line = exports[i];
        Require(i == 0 || CompareText(exports[i - 1], line) <= 0, "export lines sorted");
        // name TAB ordinal TAB address; the name may hold tabs itself, the numbers do not.
        const std::size_t address = line.rfind('\t');
        Require(address != std::string::npos && address > 0, "an export line has two tabs");
        const std::size_t ordinal = line.rfind('\t', address - 1);
        Require(ordinal != std::string::npos, "an export line has two tabs");
        names.emplace_back(line.data(), ordinal);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const TImportExport& ImportedItems(const TStringList& imports, int index) {
    const auto* dll = dynamic_cast<const TImportExport*>(imports.Objects(index));
    Require(dll != nullptr, "every import line carries its DLL's items");
    return *dll;
}

bool SameImports(const TPEFileInfo& a, const TPEFileInfo& b) {
    const TStringList& left = a.GetImportList();
    const TStringList& right = b.GetImportList();
    if (left.Count() != right.Count())
        return false;
    for (int i = 0; i < left.Count(); ++i) {
        const TImportExport& x = ImportedItems(left, i);
        const TImportExport& y = ImportedItems(right, i);
        if (left[i] != right[i] || x.Count() != y.Count())
            return false;
        for (int k = 0; k < x.Count(); ++k)
            if (x.Item(k)->FHintOrdinal != y.Item(k)->FHintOrdinal ||
                x.Item(k)->FItemName != y.Item(k)->FItemName)
                return false;
    }
    return true;
}

std::vector<int> ListCounts(const TPEFileInfo& reader) {
    return {reader.GetDosHeaderLines().Count(), reader.GetFileHeaderLines().Count(),
            reader.GetOptionalHeaderLines().Count(), reader.GetExportList().Count(),
            reader.GetImportList().Count()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const std::string& path = file.Write(data, size);
    const std::unique_ptr<TPEFileInfo> decimal = Build(path, nmDecimal);
    const std::unique_ptr<TPEFileInfo> hex = Build(path, nmHex);
    Require((decimal == nullptr) == (hex == nullptr), "both modes refuse the same files");
    if (decimal == nullptr)
        return 0;
    Require(decimal->GetDosHeaderLines().Count() == 17, "17 DOS header lines");
    Require(ListCounts(*decimal) == ListCounts(*hex), "both modes make as many lines");
    Require(ExportNames(*decimal) == ExportNames(*hex), "both modes export the same names");
    Require(SameImports(*decimal, *hex), "both modes import the same items");
    return 0;
}
