// The services editor's layout.
#include "app/OleEdit.h"

#include "app/ServiceTable.h"

namespace {

// Joins the service texts with "|" in table order, giving "All Services|All services except
// pooling|…|No services". The radio item at index i is then ServiceTexts[i], and its text maps
// back through TextToServices to ServiceValues[i].
std::string ServiceItems() {
    std::string items;
    for (const char* text : ServiceTexts)
        items += (items.empty() ? "" : "|") + std::string(text);
    return items;
}

} // namespace

TFormLayout TFrmOleEdt::OleEditLayout() {
    const std::string radioSettings = "Items=" + ServiceItems() + "; TabOrder=0";
    // Ok starts disabled and only rgSrvClick enables it, so the dialog cannot be confirmed before
    // something is changed. Close carries mrCancel and is the Cancel button, so it ends the dialog
    // unchecked.
    return {
        "FrmOleEdt",
        "Edit options",
        {0, 0, 0, 0},
        "BorderStyle=bsDialog; Position=poMainFormCenter; ClientWidth=322; ClientHeight=254; "
        "Font.Name=MS Sans Serif; Font.Height=-11",
        {
            Ctl<TPanel>(&TFrmOleEdt::Panel1, "Panel1", "", {5, 4, 313, 217}, "", "TabOrder=0"),
            Ctl<TRadioGroup>(&TFrmOleEdt::rgSrv, "rgSrv", "Panel1", {22, 8, 269, 141}, "Services",
                             radioSettings.c_str()),
            Ctl<TEdit>(&TFrmOleEdt::edPool, "edPool", "Panel1", {119, 161, 121, 21}, "", "TabOrder=1"),
            Ctl<TLabel>(&TFrmOleEdt::Label1, "Label1", "Panel1", {41, 164, 0, 0}, "Pool Timeout(s)", ""),
            Ctl<TButton>(&TFrmOleEdt::Button1, "Button1", "", {243, 225, 75, 25}, "Close",
                         "Cancel=True; ModalResult=mrCancel; TabOrder=1"),
            Ctl<TButton>(&TFrmOleEdt::btnOk, "btnOk", "", {163, 225, 75, 25}, "Ok",
                         "Default=True; Enabled=False; ModalResult=mrOk; TabOrder=2"),
        },
    };
}
