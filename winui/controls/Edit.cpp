#include "winui/controls/Edit.h"

#include "winui/forms/Form.h"
#include "winui/forms/LayoutValues.h"

void TEdit::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Text")
        SetDesignCaption(value);
    else if (key == "ReadOnly")
        FReadOnly = LayoutBool(value);
    else if (key == "BorderStyle") {
        if (value != "bsNone" && value != "bsSingle")
            RaiseBadLayoutValue(key, value);
        FBorder = value == "bsSingle";
    } else if (key == "PasswordChar") {
        if (value.size() != 1)
            RaiseBadLayoutValue(key, value);
        FPasswordChar = value[0];
    } else
        TControl::ApplySetting(key, value);
}

void TEdit::CreateParams(TCreateParams& params) const {
    params.WindowClass = "EDIT";
    params.Style |= ES_AUTOHSCROLL | ES_LEFT;
    if (FReadOnly)
        params.Style |= ES_READONLY;
    if (FBorder)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::HandleCreated() {
    if (FPasswordChar)
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
}

void TEdit::SetText(const std::string& text) {
    if (text == Text())
        return;
    SetCaption(text);
}

void TEdit::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    SendMessageA(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool TEdit::HandleNotify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE) {
            Fire(OnChange, static_cast<TObject*>(this));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: // read-only and disabled edits ask for the static colour
        result = ControlColor(reinterpret_cast<HDC>(wParam), false);
        return true;
    default:
        return false;
    }
}

bool TEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The click places the caret itself; the focus it gives selects nothing.
        FClicked = true;
        result = DefaultHandler(message, wParam, lParam);
        FClicked = false;
        return true;
    case WM_SETFOCUS:
        // As in the system's dialogs: reached from another control or as the first focus, the
        // text is selected, so that typing replaces it. The focus that the form gives back when
        // it is activated again finds the caret where the user left it.
        result = DefaultHandler(message, wParam, lParam);
        if (!FClicked && SelectsAllOnFocus() && !(Owner() && Owner()->ReturningFocus()))
            SendMessageA(Handle(), EM_SETSEL, 0, -1);
        return true;
    default:
        return TControl::HandleMessage(message, wParam, lParam, result);
    }
}
