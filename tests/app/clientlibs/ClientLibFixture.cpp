/*
 * Helpers the client library tests share. TTempDirectory is a per-process scratch folder under the
 * temporary directory, cleared on creation and removed on destruction; it can receive fixture
 * DLLs, plain files, sparse files and subfolders. Other helpers read and write the DSQUERY value
 * under the ConnectTo key of HKEY_LOCAL_MACHINE, read the main window's list rows, and click or
 * double-click controls with sent mouse messages. ClientLibTest holds the application, the scratch
 * registry and the folder as members, and CreateMainWindow opens the form over that folder.
 */
#include "tests/app/clientlibs/ClientLibFixture.h"

#include "winui/system/SysUtils.h"

#include <windows.h>
#include <commctrl.h>
#include <winioctl.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <stdexcept>

// Wide form for the shared registry helpers. The narrow copy below serves the A-suffixed calls,
// and both must name the same key.
const wchar_t* const ConnectToPath = L"Software\\MicroSoft\\MSSQLServer\\Client\\ConnectTo";

namespace {

const char* const ConnectToPathA = "Software\\MicroSoft\\MSSQLServer\\Client\\ConnectTo";

// Depth-first removal. Each file first has its attributes reset to normal so DeleteFileA can
// remove it, and each directory is removed after its contents. Failures are ignored, so a missing
// path does nothing.
void RemoveTree(const std::string& path) {
    for (TFileSearch search(path + "\\*"); search.Found(); search.Next()) {
        const std::string name = search.Name();
        if (name == "." || name == "..")
            continue;
        const std::string child = path + "\\" + name;
        if (search.Attributes() & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveTree(child);
        } else {
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(child.c_str());
        }
    }
    RemoveDirectoryA(path.c_str());
}

} // namespace

// The process ID keeps concurrent test processes apart, e.g. "pelk_clientlibs" in process 1234
// gives "<temp>\pelk_clientlibs_1234". A leftover folder of that name is emptied first, and a
// failure to create the folder throws.
TTempDirectory::TTempDirectory(const std::string& name) {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    std::string base = temp;
    // The trailing backslash is dropped so that the join below adds exactly one.
    if (!base.empty() && base.back() == '\\')
        base.pop_back();
    FPath = base + "\\" + name + "_" + std::to_string(GetCurrentProcessId());
    RemoveTree(FPath);
    if (!CreateDirectoryA(FPath.c_str(), nullptr))
        throw std::runtime_error("cannot create " + FPath);
}

TTempDirectory::~TTempDirectory() {
    RemoveTree(FPath);
}

void TTempDirectory::CopyFixture(const std::string& fixture, const std::string& fileName) const {
    // FALSE lets an existing file of the same name be overwritten.
    if (!CopyFileA(FixturePath(fixture).c_str(), (FPath + "\\" + fileName).c_str(), FALSE))
        throw std::runtime_error("cannot copy " + fixture);
}

void TTempDirectory::CreateFile(const std::string& fileName, const std::string& contents) const {
    // Binary mode writes the bytes without newline translation; empty contents give an empty file.
    std::ofstream file(FPath + "\\" + fileName, std::ios::binary);
    file << contents;
}

void TTempDirectory::CreateSparseFile(const std::string& fileName, const std::string& head,
                                      std::int64_t size) const {
    const std::string path = FPath + "\\" + fileName;
    // With CREATE_ALWAYS an existing file is replaced, and share mode 0 keeps others from opening
    // it until it is closed.
    const HANDLE file =
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + path);
    DWORD done = 0;
    // Without a sparse flag (FAT, or a system that ignores it) the file is still made, only dearer.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &done, nullptr);
    // Writing head and then moving the end of file to size leaves a hole of zeros after head. For
    // example, a 1 KB head with size 5 << 30 gives a 5 GB file with only its first KB written. A
    // size below head.size() cuts the head.
    LARGE_INTEGER end;
    end.QuadPart = size;
    // The && chain stops at the first failing step; the handle is closed either way before the
    // error is thrown.
    const bool made = WriteFile(file, head.data(), static_cast<DWORD>(head.size()), &done, nullptr) &&
                      SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    if (!made)
        throw std::runtime_error("cannot fill " + path);
}

void TTempDirectory::CreateSubdirectory(const std::string& name) const {
    CreateDirectoryA((FPath + "\\" + name).c_str(), nullptr);
}

std::string FixturePath(const std::string& fixture) {
    // Forward slashes from the macro or from the fixture name become backslashes, so "sub/x.dll"
    // yields a Windows path.
    std::string path = std::string(PELK_FIXTURE_DIR) + "\\" + fixture;
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

void WriteDefaultLibrary(const std::wstring& text) {
    WriteRegistryText(HKEY_LOCAL_MACHINE, ConnectToPath, L"DSQUERY", text);
}

void WriteDefaultLibraryDword(DWORD value) {
    HKEY key = nullptr;
    // On failure ASSERT_EQ returns from this void function, so nothing is written when the key
    // cannot be opened.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ConnectToPathA, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "DSQUERY", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

TStoredValue ReadDefaultLibrary() {
    TStoredValue stored;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ConnectToPathA, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return stored;
    char data[512] = "";
    // Values longer than 511 bytes make the query fail, so Exists is false for them.
    DWORD size = sizeof data - 1;
    stored.Exists = RegQueryValueExA(key, "DSQUERY", nullptr, &stored.Type, reinterpret_cast<BYTE*>(data),
                                     &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (stored.Exists)
        stored.Text.assign(data, size && data[size - 1] == '\0' ? size - 1 : size);
    return stored;
}

bool TRow::operator==(const TRow& other) const {
    return Caption == other.Caption && Location == other.Location && Version == other.Version &&
           Description == other.Description && ImageIndex == other.ImageIndex;
}

std::ostream& operator<<(std::ostream& out, const TRow& row) {
    return out << "{" << row.Caption << " | " << row.Location << " | " << row.Version << " | "
               << row.Description << " | " << row.ImageIndex << "}";
}

// Subitems 1 to 3 hold location, version and description. Rows keep the list's order.
std::vector<TRow> Rows(TForm1& form) {
    std::vector<TRow> rows;
    TListItems& items = form.lvMain->Items();
    for (int index = 0; index < items.Count(); ++index) {
        TListItem* item = items[index];
        rows.push_back({item->Caption(), item->Text(1), item->Text(2), item->Text(3), item->ImageIndex()});
    }
    return rows;
}

std::vector<std::string> MarkedRows(TForm1& form) {
    std::vector<std::string> marked;
    // Image index 0 is the default mark; unmarked rows carry -1.
    for (const TRow& row : Rows(form))
        if (row.ImageIndex == 0)
            marked.push_back(row.Caption);
    return marked;
}

void ClickControl(HWND control) {
    // The messages are sent, so the control handles both before this returns. The point (4,4) lies
    // inside any control at least that large.
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

void DoubleClickRow(TListView& list, int row) {
    RECT place{};
    // LVM_GETITEMRECT reads the wanted part of the rectangle from left and returns zero for a row
    // that does not exist.
    place.left = LVIR_LABEL;
    POINT point{60, 0};
    if (row >= 0 && SendMessageA(list.Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                 reinterpret_cast<LPARAM>(&place)))
        point = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    else {
        // For -1, or a row without a rectangle, the click lands at x 60, 4 pixels above the client
        // bottom, which is below the last row when the list is not full.
        RECT client{};
        GetClientRect(list.Handle(), &client);
        point.y = client.bottom - 4;
    }
    SendMessageA(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    SendMessageA(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}
ClientLibTest::ClientLibTest() {
    // The tests expect this title as the caption of the application's error boxes.
    FApplication.SetTitle("PELK");
}

std::unique_ptr<TForm1> ClientLibTest::CreateMainWindow() const {
    return std::make_unique<TForm1>(FDirectory.Path());
}
