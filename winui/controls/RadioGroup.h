// A group box holding one radio button per item, in one column. Setting ItemIndex to another
// item checks it and runs OnClick, as a click on an unchecked item does; -1 checks none.
#pragma once

#include "winui/controls/GroupBox.h"
#include "base/StringList.h"

#include <vector>

class TRadioGroup : public TGroupBox {
  public:
    static constexpr const char* StaticClassName = "TRadioGroup";
    const char* ClassName() const override { return StaticClassName; }

    const TStringList& Items() const { return FItems; }
    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    // The radio button window of an item.
    HWND ItemHandle(int index) const { return FButtons.at(static_cast<std::size_t>(index)); }

    void Realign() override;
    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override;

  protected:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool HandleChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void CreateButtons();
    void CheckButtons();
    // The item that takes the focus: the checked one, or the first when none is checked.
    HWND FocusItem() const;

    TStringList FItems;
    std::vector<HWND> FButtons;
    HWND FGroupEnd = nullptr;
    int FItemIndex = -1;
};
