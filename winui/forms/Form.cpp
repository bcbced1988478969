/*
 * Builds a top-level window from a layout and runs it as the main window or a modal dialog.
 * LoadLayout applies the form's settings, creates the form window, then takes the rows in order:
 * it creates each component, parents its control, applies the row's settings and fixes its anchor
 * base. After that it creates the child windows, calls Loaded, realigns and orders the windows,
 * and adds tooltips last. FLoading keeps Realign from running until every control exists.
 * ShowModal disables the thread's other forms and runs its own message loop until a modal result
 * survives CloseQuery.
 */
#include "winui/forms/Form.h"

#include "winui/forms/Application.h"
#include "winui/forms/ErrorBox.h"
#include "winui/forms/LayoutValues.h"

#include "base/Exceptions.h"

namespace {

TFormBorderStyle LayoutBorderStyle(const std::string& value) {
    return LayoutEnum<TFormBorderStyle>("BorderStyle", value,
                                        {{"bsSizeable", TFormBorderStyle::bsSizeable},
                                         {"bsDialog", TFormBorderStyle::bsDialog},
                                         {"bsSingle", TFormBorderStyle::bsSingle},
                                         {"bsNone", TFormBorderStyle::bsNone}});
}

TPosition LayoutPosition(const std::string& value) {
    return LayoutEnum<TPosition>("Position", value,
                                 {{"poDesigned", TPosition::poDesigned},
                                  {"poDefaultPosOnly", TPosition::poDefaultPosOnly},
                                  {"poMainFormCenter", TPosition::poMainFormCenter},
                                  {"poScreenCenter", TPosition::poScreenCenter}});
}

// The forms that ShowModal disabled, kept so that exactly these are enabled again afterwards;
// Except is the modal form itself.
struct TDisabledForms {
    HWND Except;
    std::vector<HWND> Windows;
};

// EnumThreadWindows callback that disables each visible, enabled window of the thread belonging to
// a TForm, except the modal one. Hidden or already disabled windows are skipped, so ShowModal
// never enables one that was disabled for some other reason. Returning TRUE keeps the enumeration
// going.
BOOL CALLBACK DisableForm(HWND window, LPARAM data) {
    auto* forms = reinterpret_cast<TDisabledForms*>(data);
    if (window != forms->Except && IsWindowVisible(window) && IsWindowEnabled(window) &&
        dynamic_cast<TForm*>(TControl::FromHandle(window))) {
        EnableWindow(window, FALSE);
        forms->Windows.push_back(window);
    }
    return TRUE;
}

} // namespace

TForm::TForm() {
    SetColor(clBtnFace);
}

// FDestroying is set before the components are told, so Destroying() already reports true while
// they react and while DestroyWindow sends its messages.
TForm::~TForm() {
    FDestroying = true;
    for (const auto& component : FComponents)
        component->OwnerDestroying();
    if (Handle())
        DestroyWindow(Handle());
}

const char* TForm::FormClassName() {
    // The class is registered on the first call only; a local static is initialised once.
    // CS_DBLCLKS lets the form receive double-click messages, and the icon is the module's
    // MAINICON resource.
    static const char* const name = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = TControl::OwnWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconA(windowClass.hInstance, "MAINICON");
        windowClass.lpszClassName = "PelkForm";
        RegisterClassExA(&windowClass);
        return "PelkForm";
    }();
    return name;
}

// Keys that only a form has are stored here and used when the window is created; every other key
// goes to TWinControl. ClientWidth and ClientHeight stay -1 unless the layout sets them.
void TForm::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "BorderStyle")
        FBorderStyle = LayoutBorderStyle(value);
    else if (key == "Position")
        FPosition = LayoutPosition(value);
    else if (key == "ClientWidth")
        FClientWidthSetting = LayoutInt(value);
    else if (key == "ClientHeight")
        FClientHeightSetting = LayoutInt(value);
    else if (key == "Icon")
        FIconName = value;
    else
        TWinControl::ApplySetting(key, value);
}

// The form builds its window itself in CreateFormWindow, so it needs no creation parameters.
void TForm::CreateParams(TCreateParams&) const {}

void TForm::LoadLayout(const TFormLayout& layout) {
    FLoading = true;
    SetName(layout.Name);
    // The form is its own owner, so it is treated like the components it owns.
    SetOwner(this);
    SetDesignCaption(layout.Caption);
    SetDesignPlace(layout.Place);
    for (const auto& setting : ParseLayoutSettings(layout.Settings))
        ApplySetting(setting.Key, setting.Value);
    // The window is created before any row is read, because CreateFormWindow sets the design
    // client size that SetAnchorBase needs below.
    CreateFormWindow();

    std::vector<TControl*> controls;
    // Rows are taken in order, and FindControl only sees components that are already stored, so a
    // parent must come before its children. A repeated name throws. A component that is not a
    // control gets its settings but no parent.
    for (const TLayoutRow& row : layout.Rows) {
        if (FindComponent(row.Name))
            throw Exception("Duplicate component '" + row.Name + "'");
        std::unique_ptr<TComponent> component = row.Create(*this);
        component->SetName(row.Name);
        component->SetOwner(this);
        auto* control = dynamic_cast<TControl*>(component.get());
        TWinControl* parent = row.Parent.empty() ? this : FindControl<TWinControl>(row.Parent);
        if (control) {
            if (!parent)
                throw Exception("Unknown parent '" + row.Parent + "' of '" + row.Name + "'");
            control->SetParent(parent);
            parent->InsertControl(control);
            // The parent's font is copied before the row's settings are applied, so a Font setting
            // changes only one part of it.
            control->InheritFromParent();
            control->SetDesignPlace(row.Place);
            control->SetDesignCaption(row.Caption);
            controls.push_back(control);
        }
        for (const auto& setting : ParseLayoutSettings(row.Settings))
            component->ApplySetting(setting.Key, setting.Value);
        // The anchor base is fixed only after the row's settings are in, against the parent's
        // client size at design time.
        if (control)
            control->SetAnchorBase(parent->DesignClientSize().cx, parent->DesignClientSize().cy);
        FComponents.push_back(std::move(component));
    }
    // Child windows are created only after every row exists, with IDs 1000, 1001, … in row order;
    // DefaultButtonId reports these IDs through GetDlgCtrlID.
    int id = 1000;
    for (TControl* control : controls) {
        control->CreateHandle(id++);
        // Containers are listed in creation order, and parents come before their children, so
        // below an outer container realigns before the containers inside it.
        if (auto* container = dynamic_cast<TWinControl*>(control))
            FContainers.push_back(container);
    }
    for (const auto& component : FComponents)
        component->Loaded();
    // FLoading is cleared first because Realign does nothing while it is set.
    FLoading = false;
    Realign();
    for (TWinControl* container : FContainers)
        container->Realign();
    ArrangeZOrder();
    for (TWinControl* container : FContainers)
        container->ArrangeZOrder();
    // Tooltips come last because they register the controls' window handles.
    CreateToolTips();
}

void TForm::CreateFormWindow() {
    DWORD style = WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    switch (FBorderStyle) {
    case TFormBorderStyle::bsSizeable:
        style |= WS_OVERLAPPEDWINDOW;
        break;
    case TFormBorderStyle::bsDialog:
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        exStyle |= WS_EX_DLGMODALFRAME;
        break;
    case TFormBorderStyle::bsSingle:
        style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        break;
    case TFormBorderStyle::bsNone:
        style |= WS_POPUP;
        break;
    }
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The frame that AdjustWindowRectEx reports, plus BorderWidth on each side. For example,
    // ClientWidth 400 with a 16-pixel frame and a border of 0 gives a window 416 wide. Without a
    // ClientWidth setting the design width is used.
    const int frameWidth = frame.right - frame.left + 2 * BorderWidth();
    const int frameHeight = frame.bottom - frame.top + 2 * BorderWidth();
    const int width = FClientWidthSetting >= 0 ? FClientWidthSetting + frameWidth : Width();
    const int height = FClientHeightSetting >= 0 ? FClientHeightSetting + frameHeight : Height();
    FDesignClientSize = {width - frameWidth, height - frameHeight};
    // CW_USEDEFAULT is passed only for non-popup styles, because Windows accepts it only for
    // overlapped windows.
    const bool defaultPosition = FPosition == TPosition::poDefaultPosOnly && !(style & WS_POPUP);
    // Forms created after the main form are owned by it, so they stay above it and are minimised
    // with it.
    const HWND owner = (Application && Application->MainForm()) ? Application->MainForm()->Handle() : nullptr;
    const HWND window =
        CreateWindowExA(exStyle, FormClassName(), Caption().c_str(), style,
                        defaultPosition ? CW_USEDEFAULT : Left(), defaultPosition ? 0 : Top(), width, height,
                        owner, nullptr, GetModuleHandleA(nullptr), static_cast<TControl*>(this));
    if (!window)
        throw Exception("Cannot create the window of '" + Name() + "'");
    // A custom Icon from the layout replaces the class icon as the big icon.
    if (!FIconName.empty()) {
        const HICON icon = LoadIconA(GetModuleHandleA(nullptr), FIconName.c_str());
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
    ApplyFont();
}

// One tooltip window, owned by the form, serves every control that has a hint. It is created on
// the first such control, so forms without hints have none.
void TForm::CreateToolTips() {
    for (const auto& component : FComponents) {
        auto* control = dynamic_cast<TControl*>(component.get());
        if (!control || !control->ShowHint() || control->Hint().empty())
            continue;
        if (!FToolTip)
            FToolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                       WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
        // No TTF_SUBCLASS: the control relays its mouse messages itself (see RelayToToolTip).
        control->FToolTip = FToolTip;
        TTTOOLINFOA info{};
        info.cbSize = sizeof(info);
        info.uFlags = TTF_IDISHWND;
        info.hwnd = Handle();
        info.uId = reinterpret_cast<UINT_PTR>(control->Handle());
        // lpszText takes a writable pointer, so the hint is copied into a local string.
        std::string text = control->Hint();
        info.lpszText = &text[0];
        SendMessageA(FToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// An exception from OnCreate is shown and does not propagate, so the form is still created.
void TForm::DoCreate() {
    try {
        Fire(OnCreate, static_cast<TObject*>(this));
    } catch (const std::exception& error) {
        ShowExceptionBox(error);
    }
}

// Linear search by name; the first match is returned, and nullptr when none matches.
TComponent* TForm::FindComponent(const std::string& name) const {
    for (const auto& component : FComponents)
        if (component->Name() == name)
            return component.get();
    return nullptr;
}

void TForm::Realign() {
    if (!FLoading)
        TWinControl::Realign();
}

// The form is placed before it is shown, so it never appears at its old position first.
void TForm::Show() {
    PlaceOnScreen();
    ShowWindow(Handle(), SW_SHOWNORMAL);
    UpdateWindow(Handle());
}

void TForm::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

// In a modal loop this only sets mrCancel, and the loop then asks CloseQuery. Outside one,
// CloseQuery decides, and closing the main form terminates the application.
void TForm::Close() {
    if (FInModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

// A handler that throws has its exception shown and keeps the form open.
bool TForm::CloseQuery() {
    bool canClose = true;
    try {
        Fire(OnCloseQuery, static_cast<TObject*>(this), canClose);
    } catch (const std::exception& error) {
        ShowExceptionBox(error);
        canClose = false;
    }
    return canClose;
}

int TForm::ShowModal() {
    // A form that is already modal or already visible cannot be made modal.
    if (FInModal || IsWindowVisible(Handle()))
        throw Exception("Cannot make a visible window modal");
    TDisabledForms disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableForm, reinterpret_cast<LPARAM>(&disabled));
    // Remembered so that focus returns here once the dialog ends.
    const HWND previousFocus = GetFocus();
    FModalResult = mrNone;
    FInModal = true;
    Show();
    SetActiveWindow(Handle());
    MSG message;
    for (;;) {
        // Checked before every GetMessage, so a result set by a handler ends the loop after that
        // message. If CloseQuery refuses, the result is reset and the loop goes on.
        if (FModalResult != mrNone) {
            if (CloseQuery())
                break;
            FModalResult = mrNone;
        }
        // GetMessage returns 0 for WM_QUIT and -1 on an error.
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The application is ending: leave the quit message for the outer loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            // A modal form ended by quitting reports mrCancel unless it already had a result.
            if (FModalResult == mrNone)
                FModalResult = mrCancel;
            break;
        }
        TApplication::ProcessMessage(message);
    }
    FInModal = false;
    // Enable the other forms before hiding, so that activation goes back to the owner.
    for (HWND window : disabled.Windows)
        EnableWindow(window, TRUE);
    Hide();
    if (previousFocus && IsWindow(previousFocus))
        ::SetFocus(previousFocus);
    return FModalResult;
}

// poMainFormCenter centres the form on the main form's window when that form is visible and is not
// this one; otherwise it centres on the work area, as poScreenCenter does. Other positions keep
// the designed place. For example, a work area 1920 wide and a window 800 wide give x = 560. A
// window larger than the area is clamped at 0.
void TForm::PlaceOnScreen() {
    RECT area{};
    const TForm* main = Application ? Application->MainForm() : nullptr;
    if (FPosition == TPosition::poMainFormCenter && main && main != this && IsWindowVisible(main->Handle()))
        GetWindowRect(main->Handle(), &area);
    else if (FPosition == TPosition::poMainFormCenter || FPosition == TPosition::poScreenCenter)
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    else
        return;
    RECT window{};
    GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Passing nullptr to GetNextDlgTabItem gives the first tab stop. With none, the form itself takes
// the focus.
void TForm::FocusFirstControl() {
    const HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    ::SetFocus(first ? first : Handle());
}

// Answers DM_GETDEFID with the default button's ID and DC_HASDEFID. A focused push button of this
// form wins; otherwise FDefaultButton is used. The answer is 0 when there is no button or it has
// no window.
LRESULT TForm::DefaultButtonId() const {
    // A push button of the form that has the focus is the default one while it has it.
    const HWND focus = GetFocus();
    const TControl* button = FromHandle(focus);
    const bool pushButton =
        focus && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
    if (!button || !pushButton || button->Owner() != this)
        button = FDefaultButton;
    if (!button || !button->Handle())
        return 0;
    return MAKELRESULT(GetDlgCtrlID(button->Handle()), DC_HASDEFID);
}

bool TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    // The close box goes through Close, so it follows the modal and main-form rules instead of the
    // default handling.
    case WM_CLOSE:
        Close();
        result = 0;
        return true;
    case DM_GETDEFID:
        result = DefaultButtonId();
        return true;
    case WM_COMMAND:
        // lParam 0 with IDCANCEL is the dialog manager's Esc. The cancel button is pressed only if
        // it is enabled and visible, and the command is handled either way.
        if (lParam == 0 && LOWORD(wParam) == IDCANCEL) {
            // Esc, through the dialog manager.
            if (FCancelButton && FCancelButton->Enabled() && IsWindowVisible(FCancelButton->Handle()))
                FCancelButton->Click();
            result = 0;
            return true;
        }
        break;
    case WM_ACTIVATE:
        // On deactivation the form remembers its focused child. On activation while not minimised
        // (HIWORD is zero), it gives the focus back with FReturningFocus set so controls can tell,
        // or focuses the first control. The message is reported handled so the default processing
        // does not move the focus again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus))
                FLastFocus = focus;
        } else if (!HIWORD(wParam)) {
            if (FLastFocus && IsWindow(FLastFocus) && IsChild(Handle(), FLastFocus) &&
                IsWindowVisible(FLastFocus) && IsWindowEnabled(FLastFocus)) {
                FReturningFocus = true;
                ::SetFocus(FLastFocus);
                FReturningFocus = false;
            } else
                FocusFirstControl();
            result = 0;
            return true;
        }
        break;
    default:
        break;
    }
    return TWinControl::HandleMessage(message, wParam, lParam, result);
}
