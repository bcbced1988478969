#include "winui/controls/RadioGroup.h"

#include "winui/forms/LayoutValues.h"

#include <algorithm>

void TRadioGroup::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "Items") {
        FItems.Clear();
        for (const auto& item : LayoutList(value))
            FItems.Add(item);
    } else if (key == "ItemIndex")
        FItemIndex = LayoutInt(value);
    else
        TGroupBox::ApplySetting(key, value);
}

void TRadioGroup::Loaded() {
    CreateButtons();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    FItems.Clear();
    for (const auto& item : items)
        FItems.Add(item);
    FItemIndex = -1;
    CreateButtons();
}

void TRadioGroup::CreateButtons() {
    for (HWND button : FButtons)
        DestroyWindow(button);
    FButtons.clear();
    if (FGroupEnd)
        DestroyWindow(FGroupEnd);
    for (int i = 0; i < FItems.Count(); ++i) {
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        const HWND button = CreateWindowExA(0, "BUTTON", FItems[i].c_str(), style, 0, 0, 0, 0, Handle(),
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                                            GetModuleHandleA(nullptr), nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), FALSE);
        FButtons.push_back(button);
    }
    // The arrow keys walk the dialog manager's group from one WS_GROUP window to the next: this
    // hidden one after the items ends theirs, so that the arrows wrap among the items and never
    // check one from the controls around the group.
    FGroupEnd = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_GROUP, 0, 0, 0, 0, Handle(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (FItemIndex >= FItems.Count())
        FItemIndex = -1;
    CheckButtons();
    Realign();
}

void TRadioGroup::CheckButtons() {
    for (std::size_t i = 0; i < FButtons.size(); ++i)
        SendMessageA(FButtons[i], BM_SETCHECK,
                     static_cast<int>(i) == FItemIndex ? BST_CHECKED : BST_UNCHECKED, 0);
    // The button class leaves only a checked radio button in the tab cycle; with none checked the
    // first item takes its place, as in the system's dialogs, so that Tab still reaches the group.
    if (FItemIndex < 0 && !FButtons.empty())
        SetWindowLongPtrA(FButtons[0], GWL_STYLE, GetWindowLongPtrA(FButtons[0], GWL_STYLE) | WS_TABSTOP);
}

HWND TRadioGroup::FocusItem() const {
    if (FButtons.empty())
        return nullptr;
    return FButtons[static_cast<std::size_t>(std::max(FItemIndex, 0))];
}

void TRadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, FItems.Count() - 1);
    if (index == FItemIndex)
        return;
    FItemIndex = index;
    CheckButtons();
    if (index >= 0)
        Fire(OnClick, static_cast<TObject*>(this));
}

void TRadioGroup::Realign() {
    TGroupBox::Realign();
    if (FButtons.empty() || !Handle())
        return;
    const RECT area = AlignRect();
    const int count = static_cast<int>(FButtons.size());
    const int itemHeight = std::max(1, static_cast<int>(area.bottom - area.top) / count);
    const int buttonHeight = std::min(itemHeight, TextHeight() + 4);
    for (int i = 0; i < count; ++i) {
        const int top = area.top + i * itemHeight + (itemHeight - buttonHeight) / 2;
        SetWindowPos(FButtons[static_cast<std::size_t>(i)], nullptr, area.left + 6, top,
                     std::max(0, static_cast<int>(area.right - area.left) - 12), buttonHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool TRadioGroup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SETFOCUS && FocusItem()) {
        // The group itself takes no input: the focus goes on to the item that Tab would reach.
        ::SetFocus(FocusItem());
        result = 0;
        return true;
    }
    return TGroupBox::HandleMessage(message, wParam, lParam, result);
}

bool TRadioGroup::HandleChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto button = std::find(FButtons.begin(), FButtons.end(), reinterpret_cast<HWND>(lParam));
    if (button == FButtons.end())
        return false;
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            const int index = static_cast<int>(button - FButtons.begin());
            if (index != FItemIndex) {
                FItemIndex = index;
                CheckButtons();
                Fire(OnClick, static_cast<TObject*>(this));
            }
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        result = ControlColor(reinterpret_cast<HDC>(wParam), true);
        return true;
    default:
        return false;
    }
}
