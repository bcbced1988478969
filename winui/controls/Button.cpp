/*
 * Maps layout settings onto the button and, once loaded, registers it with its owning form as the
 * default or cancel button. It creates a BUTTON window whose push style follows Default and turns
 * BN_CLICKED notifications into Click.
 */
#include "winui/controls/Button.h"

#include "winui/forms/Form.h"
#include "winui/forms/LayoutValues.h"

#include <map>

int LayoutModalResult(const std::string& value) {
    static const std::map<std::string, int> results = {
        {"mrNone", mrNone},   {"mrOk", mrOk},         {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
        {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes},       {"mrNo", mrNo}};
    const auto found = results.find(value);
    // Names not in the table fall back to LayoutInt, so a plain number such as "7" is also
    // accepted.
    return found != results.end() ? found->second : LayoutInt(value);
}

void TButton::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "ModalResult")
        FModalResult = LayoutModalResult(value);
    else if (key == "Default")
        FDefault = LayoutBool(value);
    else if (key == "Cancel")
        FCancel = LayoutBool(value);
    else
        TControl::ApplySetting(key, value);
}

void TButton::Loaded() {
    if (FDefault)
        Owner()->SetDefaultButton(this);
    if (FCancel)
        Owner()->SetCancelButton(this);
}

void TButton::CreateParams(TCreateParams& params) const {
    params.WindowClass = "BUTTON";
    params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::Click() {
    // A result of mrNone leaves the form's modal state alone, and a button without an owner only
    // fires OnClick.
    if (FModalResult != mrNone && Owner())
        Owner()->SetModalResult(FModalResult);
    Fire(OnClick, static_cast<TObject*>(this));
}

bool TButton::HandleNotify(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        Click();
        result = 0;
        return true;
    }
    return false;
}
