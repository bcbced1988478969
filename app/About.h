// The about box: the program's icon, name and version, a notice and the contact address,
// which opens a "mailto:" request through the Windows shell.
#pragma once

#include "winui/controls/Button.h"
#include "winui/forms/Form.h"
#include "winui/controls/Image.h"
#include "winui/controls/Label.h"
#include "winui/controls/Panel.h"
#include "winui/controls/RxLabel.h"

#include <cstdint>
#include <functional>
#include <string>

// The full path of the running program file.
std::string OwnFileName();

// The fixed file version (not the product version) of the file's version resource. False, with
// all four parts 0, when the file has no version resource or its root block cannot be read.
bool GetOwnFileVersion(std::uint16_t& major, std::uint16_t& minor, std::uint16_t& release,
                       std::uint16_t& build, const std::string& fileName = OwnFileName());

// "major.minor Build(release.build)", e.g. "1.0 Build(4.0)"; "unknown" when the version
// cannot be read, so that the box never shows made-up numbers.
std::string GetVersionText(const std::string& fileName = OwnFileName());

// Opens the about box modally and releases it when it closes.
void ShowAboutBox();

class TAboutBox : public TForm {
  public:
    TAboutBox();

    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* Version = nullptr;
    TLabel* Notice = nullptr;
    TButton* OKButton = nullptr;
    TRxLabel* ProductName = nullptr;
    TRxLabel* Comments = nullptr;

    void CommentsClick(TObject* Sender);
    void CommentsMouseEnter(TObject* Sender);
    void CommentsMouseLeave(TObject* Sender);
    void Panel1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // How the contact link reaches the shell; ShellExecuteA, unless a test looks on.
    using TShellExecute = std::function<HINSTANCE(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT)>;
    TShellExecute ShellExecuteProc;

  private:
    static TFormLayout AboutLayout();
    void BindEvents();
    void SetCommentsLook(TColor color, TFontStyles style);
};
