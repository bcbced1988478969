// Push button; with a modal result it ends its form's modal run, as default button Enter
// presses it, as cancel button Esc does.
#pragma once

#include "winui/forms/Control.h"

class TButton : public TControl {
  public:
    static constexpr const char* StaticClassName = "TButton";
    const char* ClassName() const override { return StaticClassName; }

    int ModalResult() const { return FModalResult; }
    bool Default() const { return FDefault; }
    bool Cancel() const { return FCancel; }
    bool TabStop() const override { return true; }
    // What a press does: the modal result goes to the form, then OnClick runs.
    void Click() override;

    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    int FModalResult = 0;
    bool FDefault = false;
    bool FCancel = false;
};

// Reads "mrOk", "mrCancel", ... or a number.
int LayoutModalResult(const std::string& value);
