// The "SQL Server" page: the client network libraries of the system directory and the
// machine-wide default library ("DSQUERY").
#include "app/Main.h"

#include "app/ProgramTexts.h"

#include "winui/controls/Dialogs.h"
#include "base/Exceptions.h"
#include "pe/PEFileInfo.h"
#include "winui/system/Registry.h"
#include "winui/system/SysUtils.h"
#include "base/TextUtils.h"
#include "winui/system/VersionInfo.h"

#include <windows.h>

#include <vector>

namespace {

const int DefaultMark = 0;
const int NoMark = -1;
// What the set-default confirmation keeps of each end of a long name: enough to tell the names
// apart, and little enough that the question and both names always show whole in the box.
const std::size_t ConfirmedNameEndLength = 40;
const std::size_t ConfirmedNameEndLines = 3;

// The name up to its last "." when that comes after every "\" and ":"; else the whole name.
std::string WithoutExtension(const std::string& fileName) {
    const std::size_t last = fileName.find_last_of(".\\:");
    return last != std::string::npos && fileName[last] == '.' ? fileName.substr(0, last) : fileName;
}

// The key rows and the default are compared by.
std::string LibraryKey(const std::string& name) {
    return UpperCaseAscii(TrimControl(name));
}

// One line of the unreadable-files report: the reader's message, with the path in front when
// the message does not name the file itself.
std::string UnreadableLine(const std::string& path, const std::string& message) {
    return message.find(path) != std::string::npos ? message : path + ": " + message;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// The system's text for a Win32 error code.
std::string SystemErrorText(LONG code) {
    const std::string text = SystemErrorMessage(static_cast<DWORD>(code));
    return text.empty() ? "System error " + std::to_string(code) : text;
}

void AddClientLibRow(TListView& listView, const std::string& fileName, const std::string& path) {
    TListItem* row = listView.Items().Add();
    row->SetCaption(WithoutExtension(fileName));
    row->SubItems().Add(path);
    std::string version;
    std::string description;
    TForm1::GetLibVersionInfo(path, version, description);
    row->SubItems().Add(version);
    row->SubItems().Add(description);
}

} // namespace

bool IsClientNetLibrary(const std::string& FileName) {
    const TPEFileInfo reader(FileName, nmDecimal);
    const TStringList& exports = reader.GetExportList();
    for (int index = 0; index < exports.Count(); ++index)
        if (exports[index].find(ClientLibraryExport) != std::string::npos)
            return true;
    return false;
}

void TForm1::FillClientLibList(TListView* ListView) {
    std::vector<std::string> unreadable;
    const TListItemsUpdate update(ListView->Items());
    for (TFileSearch search(FSystemDirectory + ClientLibraryPattern); search.Found(); search.Next()) {
        const std::string path = FSystemDirectory + "\\" + search.Name();
        bool accepted = false;
        try {
            accepted = IsClientNetLibrary(path);
        } catch (const std::exception& error) {
            // One unreadable file must not hide the libraries after it, whatever made it
            // unreadable: a damaged table may also claim more lines than the memory holds.
            unreadable.push_back(UnreadableLine(path, ErrorMessage(error)));
        }
        if (accepted)
            AddClientLibRow(*ListView, search.Name(), path);
    }
    if (!unreadable.empty())
        throw Exception(JoinLines(unreadable));
}

void TForm1::GetLibVersionInfo(const std::string& FileName, std::string& Version, std::string& Description) {
    Version.clear();
    Description.clear();
    try {
        const TVersionInfo info(FileName);
        if (info.Valid()) {
            Description = info.FileDescription();
            Version = info.FileVersion();
        }
    } catch (const std::exception&) {
        // A version block that cannot be read leaves the texts it did not reach empty.
    }
}

std::string TForm1::GetDefaultClientLib() {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(ConnectToKey))
        return NotAvailable;
    return registry.ReadString(DefaultLibraryValue);
}

void TForm1::SetDefaultClientLib(const std::string& Name) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(ConnectToKey, true)) {
        ShowMessageBox("The default client library could not be changed:\r\n" +
                           SystemErrorText(registry.LastError()),
                       MB_OK | MB_ICONSTOP);
        return;
    }
    registry.WriteString(DefaultLibraryValue, Name);
    registry.CloseKey();
}

void TForm1::MarkDefaultClientLib() {
    const std::string defaultKey = LibraryKey(GetDefaultClientLib());
    TListItems& rows = lvMain->Items();
    const TListItemsUpdate update(rows);
    for (int index = 0; index < rows.Count(); ++index) {
        TListItem* row = rows[index];
        row->SetImageIndex(LibraryKey(row->Caption()) == defaultKey ? DefaultMark : NoMark);
    }
}

void TForm1::btnSetLibClick(TObject*) {
    const std::string current = GetDefaultClientLib();
    const std::string wanted = edDefLib->Text();
    const auto shown = [](const std::string& name) {
        return ShortenedInTheMiddle(name, ConfirmedNameEndLength, ConfirmedNameEndLines);
    };
    const std::string question = "Do you really want to change default DLL?\r\nFrom [" + shown(current) +
                                 "] to [" + shown(wanted) + "]?";
    if (MessageDlgConfirmation(question) != mrYes)
        return;
    SetDefaultClientLib(edDefLib->Text());
    edDefLib->SetText(GetDefaultClientLib());
    btnSetLib->SetEnabled(false);
    MarkDefaultClientLib();
}

void TForm1::lvMainDblClick(TObject*) {
    TListItem* row = lvMain->Selected();
    if (row && row->ImageIndex() != DefaultMark)
        edDefLib->SetText(row->Caption());
}

void TForm1::edDefLibChange(TObject*) {
    btnSetLib->SetEnabled(!edDefLib->Text().empty());
}
