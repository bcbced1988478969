#include "app/DataLinkForm.h"

#include "base/ConnectionString.h"
#include "base/StringList.h"
#include "base/TextUtils.h"
#include "winui/system/WideString.h"

#include <algorithm>

namespace {

// A value that starts at text[pos]: a quoted one up to its closing quote (a doubled quote stands
// for one), else up to the next ";". pos ends after the value.
std::string ReadValue(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos++];
        std::string value;
        while (pos < text.size()) {
            if (text[pos] == quote && (pos + 1 >= text.size() || text[pos + 1] != quote)) {
                ++pos;
                break;
            }
            if (text[pos] == quote)
                ++pos;
            value += text[pos++];
        }
        pos = std::min(text.find(';', pos), text.size());
        return value;
    }
    const std::size_t end = std::min(text.find(';', pos), text.size());
    const std::string value = TrimControl(text.substr(pos, end - pos));
    pos = end;
    return value;
}

// The value of the clause "keyword=value" of a connection string (keyword without regard to
// letter case); empty when there is none.
std::string ClauseValue(const std::string& text, const std::string& keyword) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find('=', pos);
        if (equals == std::string::npos)
            return "";
        const std::string name = TrimControl(text.substr(pos, equals - pos));
        pos = equals + 1;
        const std::string value = ReadValue(text, pos);
        if (SameText(name, keyword))
            return value;
        ++pos; // past the ";"
    }
    return "";
}

} // namespace

TFrmDataLink::TFrmDataLink(const std::vector<std::string>& providers, const std::string& initial) {
    LoadLayout(DataLinkLayout());
    for (const std::string& provider : providers)
        cbProvider->AddItem(provider);
    cbProvider->SetText(ClauseValue(initial, "Provider"));
    edDataSource->SetText(ClauseValue(initial, "Data Source"));
    edUserName->SetText(ClauseValue(initial, "User ID"));
    edInitialCatalog->SetText(ClauseValue(initial, "Initial Catalog"));
}

std::string TFrmDataLink::ConnectionString() const {
    return BuildConnectionString({TrimControl(cbProvider->Text()), edUserName->Text(),
                                  edInitialCatalog->Text(), edDataSource->Text()});
}

TFormLayout TFrmDataLink::DataLinkLayout() {
    return {
        "FrmDataLink",
        "Data Link Properties",
        {0, 0, 0, 0},
        "BorderStyle=bsDialog; Position=poMainFormCenter; ClientWidth=330; ClientHeight=190; "
        "Font.Name=MS Sans Serif; Font.Height=-11",
        {
            Ctl<TLabel>(&TFrmDataLink::lbProvider, "lbProvider", "", {10, 15, 0, 0}, "&Provider:", ""),
            Ctl<TComboBox>(&TFrmDataLink::cbProvider, "cbProvider", "", {110, 11, 210, 150}, "",
                           "TabOrder=0"),
            Ctl<TLabel>(&TFrmDataLink::lbDataSource, "lbDataSource", "", {10, 44, 0, 0}, "&Data source:", ""),
            Ctl<TEdit>(&TFrmDataLink::edDataSource, "edDataSource", "", {110, 40, 210, 21}, "", "TabOrder=1"),
            Ctl<TLabel>(&TFrmDataLink::lbUserName, "lbUserName", "", {10, 72, 0, 0}, "&User name:", ""),
            Ctl<TEdit>(&TFrmDataLink::edUserName, "edUserName", "", {110, 68, 210, 21}, "", "TabOrder=2"),
            Ctl<TLabel>(&TFrmDataLink::lbPassword, "lbPassword", "", {10, 100, 0, 0}, "Pass&word:", ""),
            Ctl<TEdit>(&TFrmDataLink::edPassword, "edPassword", "", {110, 96, 210, 21}, "",
                       "PasswordChar=*; TabOrder=3"),
            Ctl<TLabel>(&TFrmDataLink::lbInitialCatalog, "lbInitialCatalog", "", {10, 128, 0, 0},
                        "Initial &catalog:", ""),
            Ctl<TEdit>(&TFrmDataLink::edInitialCatalog, "edInitialCatalog", "", {110, 124, 210, 21}, "",
                       "TabOrder=4"),
            Ctl<TButton>(&TFrmDataLink::btnOk, "btnOk", "", {165, 157, 75, 25}, "OK",
                         "Default=True; ModalResult=mrOk; TabOrder=5"),
            Ctl<TButton>(&TFrmDataLink::btnCancel, "btnCancel", "", {245, 157, 75, 25}, "Cancel",
                         "Cancel=True; ModalResult=mrCancel; TabOrder=6"),
        },
    };
}

std::wstring PromptDataLinkFallback(HWND, const std::wstring& initial,
                                    const std::vector<std::string>& providers) {
    TFrmDataLink dialog(providers, WideToAnsi(initial));
    if (dialog.ShowModal() != mrOk)
        return initial;
    return AnsiToWide(dialog.ConnectionString());
}
