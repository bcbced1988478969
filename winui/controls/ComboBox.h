// Drop-down combo box: a list of items to pick from, or free text typed into its edit part.
// The layout's height is that of the control with its list dropped down.
#pragma once

#include "winui/forms/Control.h"

#include <string>

class TComboBox : public TControl {
  public:
    static constexpr const char* StaticClassName = "TComboBox";
    const char* ClassName() const override { return StaticClassName; }
    TComboBox() { SetColor(clWindow); }

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
    void AddItem(const std::string& item);
    int ItemCount() const;
    // Picks the item as a selection from the list does; its text becomes the control's text.
    void SetItemIndex(int index);
    bool TabStop() const override { return true; }

  protected:
    void CreateParams(TCreateParams& params) const override;
};
