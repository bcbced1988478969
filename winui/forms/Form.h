// A top-level window built from its layout: the main window or a modal dialog.
#pragma once

#include "winui/forms/Layout.h"
#include "winui/forms/WinControl.h"

#include <memory>
#include <vector>

enum class TFormBorderStyle { bsSizeable, bsDialog, bsSingle, bsNone };
enum class TPosition { poDesigned, poDefaultPosOnly, poMainFormCenter, poScreenCenter };

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

class TForm : public TWinControl {
  public:
    static constexpr const char* StaticClassName = "TForm";
    const char* ClassName() const override { return StaticClassName; }

    TForm();
    ~TForm() override;

    TComponent* FindComponent(const std::string& name) const;
    template <class T> T* FindControl(const std::string& name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return FComponents; }

    void Show();
    void Hide();
    // Closes as the close box does: a modal form ends with mrCancel, the main form ends the
    // application, any other form is hidden.
    void Close();
    // Shows the form with every other form of the thread disabled and runs a message loop until
    // the modal result is set and OnCloseQuery lets the form close; returns the modal result.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result) { FModalResult = result; }
    bool InModal() const { return FInModal; }
    bool Destroying() const { return FDestroying; }
    // Whether the focus now arriving is the one that the form, activated again (also when a box
    // or dialog over it closes), gives back to the control that had it when it was deactivated.
    bool ReturningFocus() const { return FReturningFocus; }
    // The tooltip window that shows the hints of the controls, or nullptr when none has one.
    HWND ToolTipHandle() const { return FToolTip; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    TPosition Position() const { return FPosition; }
    // The buttons that Enter and Esc press.
    void SetDefaultButton(TControl* button) { FDefaultButton = button; }
    void SetCancelButton(TControl* button) { FCancelButton = button; }

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;

    POINT ChildOrigin() const override { return {BorderWidth(), BorderWidth()}; }
    RECT AlignRect() const override { return {0, 0, ClientWidth(), ClientHeight()}; }
    SIZE DesignClientSize() const override { return FDesignClientSize; }
    void Realign() override;
    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    // Builds the window and every component of the layout.
    void LoadLayout(const TFormLayout& layout);
    // Runs OnCreate inside the guard: an exception is shown and the creation goes on.
    void DoCreate();
    // Binds a member function of the form as an event handler.
    template <class F, class... A> std::function<void(A...)> Handler(void (F::*method)(A...)) {
        F* self = static_cast<F*>(this);
        return [self, method](A... args) { (self->*method)(args...); };
    }

    void CreateParams(TCreateParams& params) const override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void CreateFormWindow();
    void CreateToolTips();
    void PlaceOnScreen();
    void FocusFirstControl();
    bool CloseQuery();
    LRESULT DefaultButtonId() const;
    static const char* FormClassName();

    std::vector<std::unique_ptr<TComponent>> FComponents;
    std::vector<TWinControl*> FContainers;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TPosition FPosition = TPosition::poDesigned;
    SIZE FDesignClientSize{0, 0};
    int FClientWidthSetting = -1;
    int FClientHeightSetting = -1;
    std::string FIconName;
    TControl* FDefaultButton = nullptr;
    TControl* FCancelButton = nullptr;
    HWND FToolTip = nullptr;
    HWND FLastFocus = nullptr;
    int FModalResult = mrNone;
    bool FInModal = false;
    bool FReturningFocus = false;
    bool FLoading = false;
    bool FDestroying = false;
};
