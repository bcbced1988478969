// The main window's layout: every component with its parent, place, caption and settings.
#include "app/Main.h"

#include <string>

// Returns the whole window as data: the form's name, caption, bounds and settings, then one Ctl
// entry per component. Each entry binds a TForm1 member to the component's name, its parent's
// name, its bounds and caption, and a settings string of "Key=Value" pairs separated by "; ".
// PageControl1 and ImageList1 have an empty parent name, and every parent is listed before its
// children.
TFormLayout TForm1::MainLayout() {
    // Shared by btnGet and btnCntStr, the two tool buttons on Panel1: flat, with a hand cursor and
    // a white font that shows against the panel's clGray background.
    const char* const toolButton = "Flat=True; Cursor=crHandPoint; Font.Name=MS Sans Serif; Font.Height=-11; "
                                   "Font.Color=clWhite";
    // The read-only, borderless edits of the details panel and the ADO page.
    auto detailEdit = [](int tabOrder) {
        // Settings for the read-only, borderless detail edits, which differ only in tab order:
        // detailEdit(2) gives "ReadOnly=True; BorderStyle=bsNone; TabOrder=2". On Panel2 the
        // orders follow the rows from the top. edParName, at top 112 between CLSID at 93 and
        // Services at 130, takes 5, and edServ and edPool take 6 and 7. edMDACVer on the ADO page
        // starts again at 0.
        return "ReadOnly=True; BorderStyle=bsNone; TabOrder=" + std::to_string(tabOrder);
    };
    // Bounds read left, top, width, height. tvOle is 255 wide from 0 and Splitter1 is 3 wide from
    // 255, so Panel2 starts at 258; its width of 549 ends at 807, the sheet's width. The three
    // sheets share one rectangle inside PageControl1, and ActivePage opens on tsOleDB. On tsSQL,
    // Panel3 sits at top 0 with height 25, and lvMain and Bevel2 both fill the 361 rows below it,
    // since 25 + 361 = 386. btnSetLib starts disabled.
    return {
        "Form1",
        "PELK",
        {0, 0, 833, 451},
        "BorderStyle=bsSizeable; Position=poDefaultPosOnly; BorderWidth=5; Color=clBtnFace; "
        "Font.Name=MS Sans Serif; Font.Height=-11; Font.Charset=DEFAULT_CHARSET; Font.Color=clWindowText; "
        "Icon=MAINICON",
        {
            Ctl<TPageControl>(&TForm1::PageControl1, "PageControl1", "", {0, 0, 815, 414}, "",
                              "Align=alClient; ActivePage=tsOleDB; TabOrder=0"),
            Ctl<TTabSheet>(&TForm1::tsOleDB, "tsOleDB", "PageControl1", {4, 24, 807, 386}, "OleDB Providers",
                           ""),
            Ctl<TPanel>(&TForm1::Panel1, "Panel1", "tsOleDB", {0, 0, 807, 31}, "",
                        "Align=alTop; Color=clGray; BevelOuter=bvNone; TabOrder=0"),
            Ctl<TSpeedButton>(&TForm1::btnGet, "btnGet", "Panel1", {4, 4, 77, 22}, "Get info", toolButton),
            Ctl<TSpeedButton>(&TForm1::btnCntStr, "btnCntStr", "Panel1", {88, 4, 105, 22}, "Get Connection >",
                              toolButton),
            Ctl<TEdit>(&TForm1::edConStr, "edConStr", "Panel1", {205, 8, 595, 15}, "",
                       "ReadOnly=True; BorderStyle=bsNone; Color=clSilver; Anchors=[akLeft,akTop,akRight]; "
                       "TabOrder=0"),
            Ctl<TTreeView>(&TForm1::tvOle, "tvOle", "tsOleDB", {0, 31, 255, 355}, "",
                           "Align=alLeft; ReadOnly=True; HideSelection=False; Indent=19; TabOrder=1"),
            Ctl<TPanel>(&TForm1::Panel2, "Panel2", "tsOleDB", {258, 31, 549, 355}, "",
                        "Align=alClient; BevelOuter=bvLowered; TabOrder=2"),
            Ctl<TSplitter>(&TForm1::Splitter1, "Splitter1", "tsOleDB", {255, 31, 3, 355}, "",
                           "Align=alLeft; Beveled=True; Cursor=crHSplit"),
            Ctl<TLabel>(&TForm1::Label1, "Label1", "Panel2", {8, 15, 0, 0}, "Description", ""),
            Ctl<TEdit>(&TForm1::edName, "edName", "Panel2", {76, 14, 400, 15}, "", detailEdit(0)),
            Ctl<TLabel>(&TForm1::Label2, "Label2", "Panel2", {8, 35, 0, 0}, "ProdID", ""),
            Ctl<TEdit>(&TForm1::edProgId, "edProgId", "Panel2", {76, 34, 400, 15}, "", detailEdit(1)),
            Ctl<TLabel>(&TForm1::Label3, "Label3", "Panel2", {8, 55, 0, 0}, "InprocServer", ""),
            Ctl<TEdit>(&TForm1::edDll, "edDll", "Panel2", {76, 54, 400, 15}, "", detailEdit(2)),
            Ctl<TLabel>(&TForm1::Label4, "Label4", "Panel2", {8, 75, 0, 0}, "DLL version", ""),
            Ctl<TEdit>(&TForm1::edDllVer, "edDllVer", "Panel2", {76, 74, 400, 15}, "", detailEdit(3)),
            Ctl<TLabel>(&TForm1::Label5, "Label5", "Panel2", {8, 94, 0, 0}, "CLSID", ""),
            Ctl<TEdit>(&TForm1::edClsID, "edClsID", "Panel2", {76, 93, 400, 15}, "", detailEdit(4)),
            Ctl<TLabel>(&TForm1::Label6, "Label6", "Panel2", {8, 131, 0, 0}, "Services", ""),
            Ctl<TEdit>(&TForm1::edServ, "edServ", "Panel2", {76, 130, 374, 15}, "", detailEdit(6)),
            Ctl<TLabel>(&TForm1::Label7, "Label7", "Panel2", {8, 150, 0, 0}, "Pool Timeout", ""),
            Ctl<TEdit>(&TForm1::edPool, "edPool", "Panel2", {76, 149, 374, 15}, "", detailEdit(7)),
            Ctl<TSpeedButton>(
                &TForm1::SpeedButton1, "SpeedButton1", "Panel2", {521, 327, 23, 22}, "",
                "Glyph=SPEEDBUTTON1; Flat=True; Cursor=crHandPoint; Anchors=[akRight,akBottom]"),
            Ctl<TLabel>(&TForm1::Label8, "Label8", "Panel2", {8, 114, 0, 0}, "Name", ""),
            Ctl<TEdit>(&TForm1::edParName, "edParName", "Panel2", {76, 112, 400, 15}, "", detailEdit(5)),
            Ctl<TTabSheet>(&TForm1::TabSheet1, "TabSheet1", "PageControl1", {4, 24, 807, 386}, "ADO", ""),
            Ctl<TBevel>(&TForm1::Bevel1, "Bevel1", "TabSheet1", {0, 0, 807, 386}, "", "Align=alClient"),
            Ctl<TLabel>(&TForm1::Label9, "Label9", "TabSheet1", {8, 15, 0, 0}, "MDAC Version", ""),
            Ctl<TEdit>(&TForm1::edMDACVer, "edMDACVer", "TabSheet1", {87, 14, 174, 15}, "", detailEdit(0)),
            Ctl<TTabSheet>(&TForm1::tsSQL, "tsSQL", "PageControl1", {4, 24, 807, 386}, "SQL Server", ""),
            Ctl<TBevel>(&TForm1::Bevel2, "Bevel2", "tsSQL", {0, 25, 807, 361}, "", "Align=alClient"),
            Ctl<TListView>(
                &TForm1::lvMain, "lvMain", "tsSQL", {0, 25, 807, 361}, "",
                "Align=alClient; ViewStyle=vsReport; "
                "Columns=Name:150|Location:120|Version:60|Decsription:AutoSize; ColumnClick=False; "
                "ReadOnly=True; RowSelect=True; SmallImages=ImageList1; Hint=Double click to set; "
                "ShowHint=True; TabOrder=0"),
            Ctl<TPanel>(&TForm1::Panel3, "Panel3", "tsSQL", {0, 0, 807, 25}, "",
                        "Align=alTop; AutoSize=True; BevelOuter=bvNone; BorderWidth=3; TabOrder=1"),
            Ctl<TLabel>(&TForm1::Label10, "Label10", "Panel3", {8, 7, 115, 13}, "Set network client library",
                        ""),
            Ctl<TSpeedButton>(&TForm1::btnSetLib, "btnSetLib", "Panel3", {366, 3, 23, 19}, "<",
                              "Font.Name=Wingdings; Font.Charset=SYMBOL_CHARSET; Font.Height=-13; "
                              "Font.Color=clWindowText; Enabled=False; Flat=True; Cursor=crHandPoint; "
                              "Hint=Set Value...; ShowHint=True"),
            Ctl<TEdit>(&TForm1::edDefLib, "edDefLib", "Panel3", {128, 6, 233, 15}, "",
                       "BorderStyle=bsNone; TabOrder=0"),
            Ctl<TImageList>(&TForm1::ImageList1, "ImageList1", "", {}, "",
                            "Width=16; Height=16; Bitmap=DEFLIBMARK"),
            Ctl<TSpeedButton>(&TForm1::btnTest, "btnTest", "Panel3", {390, 3, 21, 19}, "",
                              "Glyph=BTNTEST; Font.Name=Wingdings; Font.Height=-15; Flat=True; "
                              "Cursor=crHandPoint; Hint=Test connection...; ShowHint=True"),
            Ctl<TFlatSpeedButton>(&TForm1::FlatSpeedButton1, "FlatSpeedButton1", "Panel2", {455, 133, 29, 29},
                                  "", "Glyph=FLATSPEEDBUTTON1"),
        },
    };
}
