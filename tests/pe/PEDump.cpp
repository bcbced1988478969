// Dumps what the reader makes of each file named on the command line, one record per line,
// for the cross-check script: FILE, then ERROR or PE/MZ, DOS/FH/OH header lines, EXP export
// lines, IMP per imported DLL followed by its ITEM lines. Numbers in decimal.
#include "base/Exceptions.h"
#include "pe/PEFileInfo.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void DumpLines(const char* tag, const TStringList& lines) {
    for (int i = 0; i < lines.Count(); ++i)
        std::cout << tag << '\t' << lines[i] << '\n';
}

void Dump(const std::string& path) {
    std::cout << "FILE\t" << path << '\n';
    try {
        TPEFileInfo reader(path, nmDecimal);
        std::cout << "PE\t" << reader.IsPE() << "\nMZ\t" << reader.IsMZ() << '\n';
        DumpLines("DOS", reader.GetDosHeaderLines());
        DumpLines("FH", reader.GetFileHeaderLines());
        DumpLines("OH", reader.GetOptionalHeaderLines());
        DumpLines("EXP", reader.GetExportList());
        const TStringList& imports = reader.GetImportList();
        for (int i = 0; i < imports.Count(); ++i) {
            std::cout << "IMP\t" << imports[i] << '\n';
            const auto& dll = *static_cast<const TImportExport*>(imports.Objects(i));
            for (int k = 0; k < dll.Count(); ++k)
                std::cout << "ITEM\t" << dll.Item(k)->FHintOrdinal << '\t' << dll.Item(k)->FItemName << '\n';
        }
    } catch (const std::exception& e) {
        std::cout << "ERROR\t" << ErrorMessage(e) << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    for (int i = 1; i < argc; ++i)
        Dump(argv[i]);
    return 0;
}
