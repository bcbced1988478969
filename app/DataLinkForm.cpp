/*
 * A data-link dialog of its own: the constructor loads the layout, lists the given providers and
 * fills four fields from the clauses of an initial connection string. ConnectionString rebuilds a
 * string from those fields, and PromptDataLinkFallback ties the two together around a modal run,
 * converting between wide and ANSI text at the edges. The password field is neither filled nor
 * read.
 */
#include "app/DataLinkForm.h"

#include "base/ConnectionString.h"
#include "base/StringList.h"
#include "base/TextUtils.h"
#include "winui/system/WideString.h"

TFrmDataLink::TFrmDataLink(const std::vector<std::string>& providers, const std::string& initial) {
    // Loaded first: the layout sets the control pointers used below.
    LoadLayout(DataLinkLayout());
    for (const std::string& provider : providers)
        cbProvider->AddItem(provider);
    cbProvider->SetText(ConnectionClauseValue(initial, "Provider"));
    edDataSource->SetText(ConnectionClauseValue(initial, "Data Source"));
    edUserName->SetText(ConnectionClauseValue(initial, "User ID"));
    edInitialCatalog->SetText(ConnectionClauseValue(initial, "Initial Catalog"));
}

std::string TFrmDataLink::ConnectionString() const {
    // Only the provider passes through TrimControl; the arguments go provider, user name, catalog,
    // data source, not in the order the fields stand on the form.
    return BuildConnectionString({TrimControl(cbProvider->Text()), edUserName->Text(),
                                  edInitialCatalog->Text(), edDataSource->Text()});
}

// Labels stand at x 10 and inputs at x 110, 210 wide, so each input ends at 320 of the 330 client
// width; tab order runs down the fields, then OK, then Cancel.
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
    // Cancel or any other close returns initial unchanged; the parent window is not used.
    if (dialog.ShowModal() != mrOk)
        return initial;
    return AnsiToWide(dialog.ConnectionString());
}
