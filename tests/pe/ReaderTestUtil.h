// Shared helpers of the reader's tests.
#pragma once

#include "base/Exceptions.h"
#include "pe/PEFileInfo.h"
#include "tests/support/PEImageBuilder.h"

#include <memory>
#include <string>
#include <vector>

// Copies the list's texts in order, so whole lists can be compared with EXPECT_EQ.
inline std::vector<std::string> LinesOf(const TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// Label and value joined by a tab, the form the header lines take.
inline std::string HeaderLine(const std::string& label, const std::string& value) {
    return label + "\t" + value;
}

// Writes the image to a temporary file and builds the reader from it. The tests then query only
// what the constructor read.
inline std::unique_ptr<TPEFileInfo> ReadImage(const PEImage& image, TNumberMode mode = nmDecimal) {
    TempFile file(image);
    return std::make_unique<TPEFileInfo>(file.Path(), mode);
}

// The export lines, or the one line "Stream read error" when the reader raises it.
inline std::vector<std::string> ExportsOrReadError(const PEImage& image) {
    try {
        return LinesOf(ReadImage(image)->GetExportList());
    } catch (const EReadError& error) {
        return {error.Message()};
    }
}

// Like ReadImage, but for raw bytes such as an empty file, which need no PE image.
inline std::unique_ptr<TPEFileInfo> ReadBytes(const std::vector<std::uint8_t>& bytes,
                                              TNumberMode mode = nmDecimal) {
    TempFile file(bytes);
    return std::make_unique<TPEFileInfo>(file.Path(), mode);
}

// The items of one imported DLL as "hint-or-ordinal:name" texts.
inline std::vector<std::string> ItemsOf(const TImportExport& dll) {
    std::vector<std::string> items;
    for (int i = 0; i < dll.Count(); ++i)
        items.push_back(std::to_string(dll.Item(i)->FHintOrdinal) + ":" + dll.Item(i)->FItemName);
    return items;
}

inline const TImportExport& ImportAt(const TPEFileInfo& reader, int index) {
    // Each import list entry's object is the TImportExport for that DLL. The static_cast relies on
    // that, and index must be within Count().
    return *static_cast<const TImportExport*>(reader.GetImportList().Objects(index));
}
