// Check box with its caption; OnClick runs whenever the user or the program changes the tick.
#pragma once

#include "winui/forms/Control.h"

class TCheckBox : public TControl {
  public:
    static constexpr const char* StaticClassName = "TCheckBox";
    const char* ClassName() const override { return StaticClassName; }
    TCheckBox() { SetParentColor(true); }

    bool Checked() const;
    void SetChecked(bool checked);
    bool TabStop() const override { return true; }
    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    void HandleCreated() override;
    bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    bool FChecked = false;
};
