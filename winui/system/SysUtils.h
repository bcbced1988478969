// Queries of the system the program needs.
#pragma once

#include <windows.h>

#include <string>

// The system's text for an error code (trimmed), or an empty text where it has none.
std::string SystemErrorMessage(DWORD code);

// The Windows system directory, without a trailing backslash.
std::string SystemDirectory();

// A directory search over a pattern (find first, find next), closed when it goes out of scope.
// Every entry is returned, whatever its attributes.
class TFileSearch {
  public:
    explicit TFileSearch(const std::string& pattern)
        : FHandle(FindFirstFileA(pattern.c_str(), &FEntry)), FFound(FHandle != INVALID_HANDLE_VALUE) {}
    ~TFileSearch() {
        if (FHandle != INVALID_HANDLE_VALUE)
            FindClose(FHandle);
    }
    TFileSearch(const TFileSearch&) = delete;
    TFileSearch& operator=(const TFileSearch&) = delete;

    bool Found() const { return FFound; }
    std::string Name() const { return FEntry.cFileName; }
    DWORD Attributes() const { return FEntry.dwFileAttributes; }
    void Next() { FFound = FindNextFileA(FHandle, &FEntry) != FALSE; }

  private:
    WIN32_FIND_DATAA FEntry{};
    HANDLE FHandle;
    bool FFound;
};
