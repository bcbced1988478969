// The connection-test dialog's layout: every component with its parent, place, caption and settings.
#include "app/LibTest.h"

// The group box spans the full 408 client width and 289 of the 324 height; the buttons sit below
// it at 293 and end at 318. Inside, the top-aligned bevel's bottom line at 144 separates the entry
// rows from the memo, which starts at 149. edProv starts with "SQLOLEDB.1", the provider a test
// uses unless it is changed.
TFormLayout TFrmTest::TestLayout() {
    // Tab orders count within each parent: in the group box the fields take 0 to 4, the memo 5 and
    // the check box 6; on the form the order is the group box, Test, then Close. Test has no
    // ModalResult, so it runs the test and the dialog stays open; Close carries mrCancel.
    return {
        "FrmTest",
        "Connection Test",
        {0, 0, 0, 0},
        "BorderStyle=bsDialog; BorderWidth=5; ClientWidth=408; ClientHeight=324; Position=poMainFormCenter; "
        "Color=clBtnFace; Font.Name=MS Sans Serif; Font.Height=-11",
        {
            Ctl<TGroupBox>(&TFrmTest::GroupBox1, "GroupBox1", "", {0, 0, 408, 289}, "Test Connection",
                           "Align=alTop; TabOrder=0"),
            Ctl<TBevel>(&TFrmTest::Bevel3, "Bevel3", "GroupBox1", {2, 15, 404, 129}, "",
                        "Align=alTop; Shape=bsBottomLine"),
            Ctl<TLabel>(&TFrmTest::Label11, "Label11", "GroupBox1", {16, 29, 31, 13}, "Server", ""),
            Ctl<TLabel>(&TFrmTest::Label12, "Label12", "GroupBox1", {16, 47, 22, 13}, "User", ""),
            Ctl<TLabel>(&TFrmTest::Label13, "Label13", "GroupBox1", {16, 66, 46, 13}, "Password", ""),
            Ctl<TLabel>(&TFrmTest::Label14, "Label14", "GroupBox1", {16, 85, 44, 13}, "DB name", ""),
            Ctl<TLabel>(&TFrmTest::Label15, "Label15", "GroupBox1", {16, 104, 80, 13}, "OLE DB provider", ""),
            Ctl<TEdit>(&TFrmTest::edSrv, "edSrv", "GroupBox1", {99, 28, 271, 15}, "",
                       "BorderStyle=bsNone; TabOrder=0"),
            Ctl<TEdit>(&TFrmTest::edUser, "edUser", "GroupBox1", {99, 46, 271, 15}, "",
                       "BorderStyle=bsNone; TabOrder=1"),
            Ctl<TEdit>(&TFrmTest::edPass, "edPass", "GroupBox1", {99, 65, 271, 15}, "",
                       "BorderStyle=bsNone; PasswordChar=*; TabOrder=2"),
            Ctl<TEdit>(&TFrmTest::edDB, "edDB", "GroupBox1", {99, 84, 271, 15}, "",
                       "BorderStyle=bsNone; TabOrder=3"),
            Ctl<TEdit>(&TFrmTest::edProv, "edProv", "GroupBox1", {100, 103, 271, 15}, "SQLOLEDB.1",
                       "BorderStyle=bsNone; TabOrder=4"),
            Ctl<TMemo>(
                &TFrmTest::mmTestRes, "mmTestRes", "GroupBox1", {6, 149, 396, 135}, "",
                "ReadOnly=True; BorderStyle=bsNone; Cursor=crArrow; Color=clGray; Font.Name=Courier New; "
                "Font.Height=-12; Font.Color=clWhite; Font.Charset=RUSSIAN_CHARSET; TabOrder=5"),
            Ctl<TCheckBox>(&TFrmTest::cbNt, "cbNt", "GroupBox1", {100, 122, 193, 17},
                           "Use WinNT integrated security", "TabOrder=6"),
            Ctl<TButton>(&TFrmTest::Button1, "Button1", "", {252, 293, 75, 25}, "Test",
                         "Default=True; TabOrder=1"),
            Ctl<TButton>(&TFrmTest::Button2, "Button2", "", {332, 293, 75, 25}, "Close",
                         "Cancel=True; ModalResult=mrCancel; TabOrder=2"),
        },
    };
}
