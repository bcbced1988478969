/*
 * Each item method sends a CB_ message to the window, so the handle must already exist. The window
 * is a drop-down COMBOBOX with a scroll bar on its list.
 */
#include "winui/controls/ComboBox.h"

void TComboBox::AddItem(const std::string& item) {
    SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int TComboBox::ItemCount() const {
    return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TComboBox::CreateParams(TCreateParams& params) const {
    params.WindowClass = "COMBOBOX";
    params.Style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
}
