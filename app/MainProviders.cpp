// The "OleDB Providers" page: the provider tree, its details, the services editor's writes and
// the connection-string prompt.
#include "app/Main.h"

#include "app/ProgramTexts.h"

#include "base/ConnectionString.h"
#include "app/DataLinkForm.h"
#include "winui/com/DataLinkPrompt.h"
#include "winui/controls/Dialogs.h"
#include "app/OleDBInfo.h"
#include "app/OleDbSources.h"
#include "app/OleEdit.h"
#include "winui/com/OleErrors.h"
#include "winui/system/Registry.h"
#include "app/ServiceTable.h"
#include "base/StringList.h"
#include "base/TextUtils.h"
#include "winui/system/VersionInfo.h"
#include "winui/system/WideString.h"

#include <cctype>
#include <unordered_map>

namespace {

const TOleDBInfo& InfoOf(const TTreeNode& node) {
    return *static_cast<const TOleDBInfo*>(node.Data());
}

// The default value of a key as text; "N/A" when the key cannot be opened or the value is not
// text, so one odd provider cannot end the whole fill.
std::string DefaultText(TRegistry& registry, const std::string& path) {
    if (!registry.OpenKeyReadOnly(path))
        return NotAvailable;
    std::string text;
    try {
        text = registry.ReadString("");
    } catch (const ERegistryException&) {
        text = NotAvailable;
    }
    registry.CloseKey();
    return text;
}

std::string DllVersion(const std::string& server) {
    if (server == NotAvailable)
        return NotAvailable;
    try {
        return TVersionInfo(server).FileVersion();
    } catch (const std::exception&) {
        return NotAvailable;
    }
}

// The DWORD value of the class key; nothing when the key or a readable DWORD is missing.
bool ReadClassInteger(TRegistry& registry, const std::string& classKey, const char* name,
                      std::int32_t& value) {
    if (!registry.OpenKeyReadOnly(classKey))
        return false;
    bool read = true;
    try {
        value = registry.ReadInteger(name);
    } catch (const std::exception&) {
        read = false;
    }
    registry.CloseKey();
    return read;
}

// The first line of each name in a name=value list, as TStringList::IndexOfName finds it
// (ASCII letter case aside; a line without "=" has no name), looked up without a search of the
// list per line.
class TFirstLineOfName {
  public:
    explicit TFirstLineOfName(const TStringList& lines) {
        for (int i = 0; i < lines.Count(); ++i) {
            const std::size_t equals = lines[i].find('=');
            if (equals != std::string::npos)
                FFirst.emplace(UpperCaseAscii(lines[i].substr(0, equals)), i);
        }
    }
    // -1 when no line has the name.
    int IndexOf(const std::string& name) const {
        const auto found = FFirst.find(UpperCaseAscii(name));
        return found == FFirst.end() ? -1 : found->second;
    }

  private:
    std::unordered_map<std::string, int> FFirst;
};

std::unique_ptr<TOleDBInfo> ReadProvider(TRegistry& registry, const TStringList& sources,
                                         const TFirstLineOfName& firstLines, int index) {
    const std::string name = sources.Names(index);
    const std::string classKey = ClassKeyPrefix + TrimControl(name);
    auto info = std::make_unique<TOleDBInfo>();
    info->FDescription = DefaultText(registry, classKey + ProviderDescriptionKey);
    info->FProgID = DefaultText(registry, classKey + ProgIdKey);
    info->FInprocServer = DefaultText(registry, classKey + InprocServerKey);
    info->FDllVersion = DllVersion(info->FInprocServer);
    info->FClsid = name;
    if (!ReadClassInteger(registry, classKey, ServicesValue, info->FServices))
        info->FServices = 0;
    std::int32_t timeout = 0;
    info->FPoolTimeout =
        ReadClassInteger(registry, classKey, PoolTimeoutValue, timeout) ? IntToStr(timeout) : NotAvailable;
    info->FSourceName = sources.ValueFromIndex(firstLines.IndexOf(name));
    return info;
}

// "{8-4-4-4-12}" with hexadecimal digits: the only class id text that addresses exactly one
// class key. Anything else (a backslash above all) could reach other keys under the root.
bool IsClassIdText(const std::string& text) {
    static const char pattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != sizeof pattern - 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool matches = pattern[i] == 'X' ? std::isxdigit(static_cast<unsigned char>(text[i])) != 0
                                               : text[i] == pattern[i];
        if (!matches)
            return false;
    }
    return true;
}

void ReportUnopenedKey(const std::string& key, const char* valueName, LONG error) {
    ShowMessageBox("Cannot open HKEY_CLASSES_ROOT" + key + " to write '" + valueName +
                       "': " + OleErrorMessage(static_cast<HRESULT>(error)),
                   MB_OK | MB_ICONWARNING);
}

// The pool timeout goes only into an existing class key; the services value is written even
// when the key has to be created. A key that is there but cannot be opened is reported.
void WriteProviderOptions(const std::string& classId, const std::string& services,
                          const std::string& poolTimeout) {
    TRegistry registry(KEY_ALL_ACCESS);
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    const std::string key = ClassKeyPrefix + classId;
    if (registry.OpenKey(key, false)) {
        registry.WriteInteger(PoolTimeoutValue, StrToInt(poolTimeout));
        registry.CloseKey();
    } else if (registry.LastError() != ERROR_FILE_NOT_FOUND) {
        ReportUnopenedKey(key, PoolTimeoutValue, registry.LastError());
    }
    if (registry.OpenKey(key, true)) {
        registry.WriteInteger(ServicesValue, TForm1::TextToServices(services));
        registry.CloseKey();
    } else {
        ReportUnopenedKey(key, ServicesValue, registry.LastError());
    }
}

} // namespace

void TForm1::BindProviderEvents() {
    btnGet->OnClick = Handler(&TForm1::btnGetClick);
    btnCntStr->OnClick = Handler(&TForm1::btnCntStrClick);
    tvOle->OnChange = Handler(&TForm1::tvOleChange);
    FlatSpeedButton1->OnClick = Handler(&TForm1::btnEditClick);
}

std::string TForm1::ServicesToText(std::int32_t value) {
    for (std::size_t row = 0; row < ServiceCount; ++row)
        if (ServiceValues[row] == value)
            return ServiceTexts[row];
    return NotAvailable;
}

std::int32_t TForm1::TextToServices(const std::string& text) {
    const std::string wanted = UpperCaseAscii(text);
    for (std::size_t row = 0; row < ServiceCount; ++row)
        if (UpperCaseAscii(ServiceTexts[row]) == wanted)
            return ServiceValues[row];
    return 0;
}

void TForm1::btnGetClick(TObject*) {
    TStringList sources;
    // The tree is drawn once, when it is whole again (or empty after a failed enumeration).
    const TTreeNodesUpdate update(tvOle->Items());
    tvOle->Items().Clear();
    GetOleDbSources(sources);
    FillProviderTree(sources);
}

void TForm1::FillProviderTree(const TStringList& sources) {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    const TFirstLineOfName firstLines(sources);
    const TTreeNodesUpdate update(tvOle->Items());
    for (int i = 0; i < sources.Count(); ++i) {
        auto info = ReadProvider(registry, sources, firstLines, i);
        const std::string text = info->FDescription;
        tvOle->Items().AddChildObject(nullptr, text, std::move(info));
    }
}

void TForm1::tvOleChange(TObject*, TTreeNode* Node) {
    if (!Node)
        return;
    const TOleDBInfo& info = InfoOf(*Node);
    edName->SetText(info.FDescription);
    edProgId->SetText(info.FProgID);
    edDll->SetText(info.FInprocServer);
    edDllVer->SetText(info.FDllVersion);
    edClsID->SetText(info.FClsid);
    edServ->SetText(ServicesToText(info.FServices));
    edPool->SetText(info.FPoolTimeout);
    edParName->SetText(info.FSourceName);
}

void TForm1::btnEditClick(TObject* Sender) {
    const TTreeNode* node = tvOle->Selected();
    if (!node)
        return;
    const TOleDBInfo& info = InfoOf(*node);
    if (!IsClassIdText(TrimControl(info.FClsid))) {
        ShowMessageBox("The class id \"" + info.FClsid +
                           "\" is not of the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}; "
                           "its options cannot be written.",
                       MB_OK | MB_ICONWARNING);
        return;
    }
    std::string services = ServicesToText(info.FServices);
    std::string poolTimeout = info.FPoolTimeout;
    const std::string classId = info.FClsid;
    if (!EditProviderOptions(node->Text(), services, poolTimeout))
        return;
    WriteProviderOptions(classId, services, poolTimeout);
    btnGetClick(Sender);
}

std::vector<std::string> TForm1::ListedProviders() const {
    std::vector<std::string> providers;
    TTreeNodes& nodes = tvOle->Items();
    for (int i = 0; i < nodes.Count(); ++i) {
        const std::string& progId = InfoOf(*nodes.Item(i)).FProgID;
        if (!progId.empty() && progId != NotAvailable)
            providers.push_back(progId);
    }
    return providers;
}

void TForm1::btnCntStrClick(TObject*) {
    std::string initial;
    // The ProgID is registry text: quoted as it needs, it cannot add clauses of its own.
    if (const TTreeNode* node = tvOle->Selected())
        AddConnectionClause(initial, "Provider", InfoOf(*node).FProgID);
    const std::wstring built =
        PromptDataSource(Handle(), AnsiToWide(initial), [this](HWND parent, const std::wstring& start) {
            return PromptDataLinkFallback(parent, start, ListedProviders());
        });
    edConStr->SetText(WideToAnsi(built));
}
