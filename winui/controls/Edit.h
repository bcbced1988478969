// Single-line edit. OnChange runs for every change of the text, typed or set by the program;
// setting the text it already holds changes nothing and runs nothing.
#pragma once

#include "winui/forms/Control.h"

class TEdit : public TControl {
  public:
    static constexpr const char* StaticClassName = "TEdit";
    const char* ClassName() const override { return StaticClassName; }
    TEdit() { SetColor(clWindow); }

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    bool HasBorder() const { return FBorder; }
    char PasswordChar() const { return FPasswordChar; }
    bool TabStop() const override { return true; }

    TNotifyEvent OnChange;

    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    void HandleCreated() override;
    bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Whether the whole text is selected when the focus comes to the edit from another control or
    // as its form's first focus (never on a click, nor when the form gives a focus back).
    virtual bool SelectsAllOnFocus() const { return true; }

  private:
    bool FClicked = false;
    bool FReadOnly = false;
    bool FBorder = true;
    char FPasswordChar = '\0';
};
