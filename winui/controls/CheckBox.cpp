/*
 * Keeps the tick in FChecked until the BUTTON window exists, and in the window after that.
 * HandleCreated copies the stored tick into the window. Checked reads the window whenever there is
 * one. SetChecked updates both and fires OnClick.
 */
#include "winui/controls/CheckBox.h"

#include "winui/forms/LayoutValues.h"

void TCheckBox::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Checked")
        FChecked = LayoutBool(value);
    else
        TControl::ApplySetting(key, value);
}

void TCheckBox::CreateParams(TCreateParams& params) const {
    params.WindowClass = "BUTTON";
    params.Style |= BS_AUTOCHECKBOX;
}

void TCheckBox::HandleCreated() {
    SendMessageA(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Checked() const {
    return Handle() ? SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED : FChecked;
}

void TCheckBox::SetChecked(bool checked) {
    // An unchanged tick returns early, so OnClick fires only when the tick really changes.
    if (checked == Checked())
        return;
    FChecked = checked;
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Fire(OnClick, static_cast<TObject*>(this));
}

bool TCheckBox::HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            Fire(OnClick, static_cast<TObject*>(this));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Both colour messages take their answer from ControlColor for the device context passed
        // in wParam.
        result = ControlColor(reinterpret_cast<HDC>(wParam), true);
        (void)lParam;
        return true;
    default:
        return false;
    }
}
