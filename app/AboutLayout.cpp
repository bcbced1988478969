// The about box's layout: every control with its parent, place, caption and settings.
#include "app/About.h"

// Each control gives its member pointer, name, parent (empty for the form itself), bounds as left,
// top, width and height, caption and settings: OKButton at {240, 124, 75, 24} ends at 315 by 148,
// inside the 324 by 153 client area.
TFormLayout TAboutBox::AboutLayout() {
    // Shared by Version and Notice; Comments spells out its own font, starting white with no
    // style, the look CommentsMouseLeave restores.
    const char* const whiteText = "Font.Name=Arial; Font.Height=-11; Font.Color=clWhite";
    // Panel1 comes before the controls that name it as their parent.
    return {
        "AboutBox",
        "About",
        {0, 0, 0, 0},
        "BorderStyle=bsDialog; ClientWidth=324; ClientHeight=153; Position=poScreenCenter; "
        "Font.Name=MS Sans Serif; Font.Height=-11",
        {
            Ctl<TPanel>(&TAboutBox::Panel1, "Panel1", "", {8, 8, 309, 109}, "",
                        "Color=clGray; BevelInner=bvRaised; BevelOuter=bvLowered; BorderWidth=1; "
                        "Font.Name=Arial; Font.Height=-11; Font.Charset=RUSSIAN_CHARSET; TabOrder=0"),
            Ctl<TImage>(&TAboutBox::ProgramIcon, "ProgramIcon", "Panel1", {7, 11, 32, 32}, "",
                        "AutoSize=True; Stretch=True"),
            Ctl<TLabel>(&TAboutBox::Version, "Version", "Panel1", {113, 48, 0, 0}, "", whiteText),
            Ctl<TLabel>(&TAboutBox::Notice, "Notice", "Panel1", {77, 67, 0, 0},
                        "Free to use and share. No warranty.", whiteText),
            Ctl<TButton>(&TAboutBox::OKButton, "OKButton", "", {240, 124, 75, 24}, "OK",
                         "Default=True; ModalResult=mrOk; TabOrder=1"),
            Ctl<TRxLabel>(&TAboutBox::ProductName, "ProductName", "Panel1", {75, 16, 159, 23}, "PELK",
                          "AutoSize=False; Alignment=taCenter; Font.Name=Tahoma; Font.Height=-19; "
                          "Font.Style=[fsBold]; Font.Color=clBlack; ShadowColor=clSilver; ShadowSize=2; "
                          "ShadowPos=spRightBottom"),
            Ctl<TRxLabel>(&TAboutBox::Comments, "Comments", "Panel1", {80, 82, 151, 13}, "pelk@example.org",
                          "WordWrap=True; Cursor=crHandPoint; Font.Name=Arial; Font.Height=-11; "
                          "Font.Color=clWhite; Font.Style=[]; ShadowSize=0"),
        },
    };
}
