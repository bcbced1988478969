// What the client library tests share: a scratch system directory filled with fixture DLLs,
// the default-library registry value, the main window on its "SQL Server" page, screenshots.
#pragma once

#include "tests/support/MessagePump.h"
#include "tests/support/Screenshot.h"

#include "winui/forms/Application.h"
#include "app/Main.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A fresh folder under the temporary directory, removed with everything in it.
class TTempDirectory {
  public:
    explicit TTempDirectory(const std::string& name);
    ~TTempDirectory();
    TTempDirectory(const TTempDirectory&) = delete;
    TTempDirectory& operator=(const TTempDirectory&) = delete;

    const std::string& Path() const { return FPath; }
    // Copies the fixture DLL (e.g. "fx_netlib.dll") into the folder as fileName.
    void CopyFixture(const std::string& fixture, const std::string& fileName) const;
    void CreateFile(const std::string& fileName, const std::string& contents) const;
    // A file of size bytes that begins with head; the rest is a hole where the file system
    // keeps one, so that a file of gigabytes costs no disk.
    void CreateSparseFile(const std::string& fileName, const std::string& head, std::int64_t size) const;
    void CreateSubdirectory(const std::string& name) const;

  private:
    std::string FPath;
};

// The full path of a fixture DLL built for the tests.
std::string FixturePath(const std::string& fixture);

extern const wchar_t* const ConnectToPath;

void WriteDefaultLibrary(const std::wstring& text);
void WriteDefaultLibraryDword(DWORD value);
// The "DSQUERY" value as stored: its type and its text ("" for a value that is missing).
struct TStoredValue {
    DWORD Type = REG_NONE;
    std::string Text;
    bool Exists = false;
};
TStoredValue ReadDefaultLibrary();

// Each row of the list: caption, location, version, description and image index.
struct TRow {
    std::string Caption, Location, Version, Description;
    int ImageIndex;
    bool operator==(const TRow& other) const;
};
std::ostream& operator<<(std::ostream& out, const TRow& row);
std::vector<TRow> Rows(TForm1& form);
// The row captions that carry the default mark.
std::vector<std::string> MarkedRows(TForm1& form);

// A click of the left mouse button inside the control, as the mouse sends it.
void ClickControl(HWND control);
// A double-click on the list's row (or, for -1, below the last row).
void DoubleClickRow(TListView& list, int row);

// Base of the tests: an application object titled "PELK" and a scratch registry.
class ClientLibTest : public ::testing::Test {
  protected:
    ClientLibTest();
    // The main window over the scratch directory.
    std::unique_ptr<TForm1> CreateMainWindow() const;

    TApplication FApplication;
    TScratchRegistry FRegistry{L"ClientLibs"};
    TTempDirectory FDirectory{"pelk_clientlibs"};
};
