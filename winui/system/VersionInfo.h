// The version resource of a file: its "FileVersion" and "FileDescription" strings from the
// first translation, with the fixed file version as a fall-back for the version.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TVersionInfo {
  public:
    explicit TVersionInfo(const std::string& fileName);

    // True when the file's version information could be read.
    bool Valid() const { return !FBlock.empty(); }
    std::string FileDescription() const { return StringValue("FileDescription"); }
    // The "FileVersion" string, or the fixed file version as "%d.%d.%d.%d" when that is empty.
    std::string FileVersion() const;
    // The fixed file information of the resource, or nullptr when there is none.
    const VS_FIXEDFILEINFO* FixedFileInfo() const;

  private:
    std::string StringValue(const char* name) const;

    std::vector<char> FBlock;
};
