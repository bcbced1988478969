/*
 * Shows the program's about box: OwnFileName finds the running program file, GetOwnFileVersion
 * reads its fixed file version and GetVersionText formats it for the Version label. TAboutBox
 * loads its layout, which fills the control pointers that start as nullptr, and only then binds
 * handlers to them. The contact label acts as a link: hovering makes it blue and underlined,
 * leaving restores white, and a click hands a mailto request to whatever ShellExecuteProc holds.
 */
#include "app/About.h"

#include "winui/forms/Application.h"
#include "winui/system/VersionInfo.h"

#include <shellapi.h>

#include <vector>

std::string OwnFileName() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A return equal to the buffer size means the path was cut off, so the buffer doubles
        // (260, 520, 1040 ...) and the call repeats; a failing call returns 0, which yields an
        // empty string.
        if (length < path.size())
            return std::string(path.data(), length);
        path.resize(path.size() * 2);
    }
}

bool GetOwnFileVersion(std::uint16_t& major, std::uint16_t& minor, std::uint16_t& release,
                       std::uint16_t& build, const std::string& fileName) {
    // Zeroed first so that every false return leaves all four parts 0.
    major = minor = release = build = 0;
    const TVersionInfo info(fileName);
    const VS_FIXEDFILEINFO* fixed = info.FixedFileInfo();
    if (!fixed || fixed->dwSignature != VS_FFI_SIGNATURE)
        return false;
    // Each DWORD holds two parts, high word first: MS 0x00010000 and LS 0x00040000 give 1, 0, 4
    // and 0, shown as "1.0 Build(4.0)".
    major = HIWORD(fixed->dwFileVersionMS);
    minor = LOWORD(fixed->dwFileVersionMS);
    release = HIWORD(fixed->dwFileVersionLS);
    build = LOWORD(fixed->dwFileVersionLS);
    return true;
}

std::string GetVersionText(const std::string& fileName) {
    std::uint16_t major, minor, release, build;
    if (!GetOwnFileVersion(major, minor, release, build, fileName))
        return "unknown";
    // Each part is unsigned: 65535 prints as 65535.
    return std::to_string(unsigned{major}) + "." + std::to_string(unsigned{minor}) + " Build(" +
           std::to_string(unsigned{release}) + "." + std::to_string(unsigned{build}) + ")";
}

void ShowAboutBox() {
    // The box lives only for this call; its window is owned by the main window.
    TAboutBox box;
    box.ProgramIcon->SetIcon(Application ? Application->Icon() : nullptr);
    box.Version->SetCaption("Version " + GetVersionText());
    box.ShowModal();
}

TAboutBox::TAboutBox() : ShellExecuteProc(::ShellExecuteA) {
    LoadLayout(AboutLayout());
    BindEvents();
}

void TAboutBox::BindEvents() {
    Panel1->OnMouseMove = Handler(&TAboutBox::Panel1MouseMove);
    Comments->OnClick = Handler(&TAboutBox::CommentsClick);
    Comments->OnMouseEnter = Handler(&TAboutBox::CommentsMouseEnter);
    Comments->OnMouseLeave = Handler(&TAboutBox::CommentsMouseLeave);
}

void TAboutBox::SetCommentsLook(TColor color, TFontStyles style) {
    TFont font = Comments->Font();
    font.Color = color;
    font.Style = style;
    // Only a real change reaches SetFont, since Panel1MouseMove calls this on every mouse move.
    if (font != Comments->Font())
        Comments->SetFont(font);
}

void TAboutBox::CommentsClick(TObject*) {
    // The owner is the application's window; a failing request (no mail program) is not reported.
    const TForm* main = Application ? Application->MainForm() : nullptr;
    // Without a main form, the box's own window owns the request.
    const HWND owner = main ? main->Handle() : Handle();
    const std::string request = "mailto:" + Comments->Caption();
    ShellExecuteProc(owner, "open", request.c_str(), "", "", SW_SHOW);
}

void TAboutBox::CommentsMouseEnter(TObject*) {
    SetCommentsLook(clBlue, fsUnderline);
}

void TAboutBox::CommentsMouseLeave(TObject*) {
    SetCommentsLook(clWhite, 0);
}

void TAboutBox::Panel1MouseMove(TObject*, TShiftState, int, int) {
    // Only the colour: an underline from the enter handler stays until the mouse leaves.
    SetCommentsLook(clWhite, Comments->Font().Style);
}
