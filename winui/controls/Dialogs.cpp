/*
 * Shows a system message box captioned with the application title, and builds the Yes/No
 * confirmation as a TMessageForm whose modal result is returned.
 */
#include "winui/controls/Dialogs.h"

#include "winui/forms/Application.h"
#include "winui/controls/MessageForm.h"
#include "winui/forms/TextFit.h"

int ShowMessageBox(const std::string& text, UINT flags) {
    // Without an Application object the caption is left empty.
    const std::string title = Application ? Application->Title() : std::string();
    return MessageBoxA(GetActiveWindow(), FitSystemMessageBoxText(text).c_str(), title.c_str(), flags);
}

int MessageDlgConfirmation(const std::string& text) {
    TMessageForm dialog("Confirm", text, IDI_QUESTION,
                        {{"&Yes", mrYes, true, false}, {"&No", mrNo, false, true}});
    return dialog.ShowModal();
}
