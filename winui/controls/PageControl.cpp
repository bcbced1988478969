/*
 * Drives a system tab control whose child controls must all be tab sheets. Loaded turns each child
 * into a tab in child order, hides every page, and selects either the page named by the ActivePage
 * setting or the first one. FPages and FActiveIndex are the shared state: SetActivePageIndex,
 * SetActivePage and a tab click all end in ShowActivePage, which hides the other pages and raises
 * the active one. Realign sizes every page, shown or hidden, to the display area the tab control
 * reports.
 */
#include "winui/controls/PageControl.h"

#include "winui/forms/Form.h"

#include "base/Exceptions.h"

#include <algorithm>

// ActivePage is only remembered by name, because the pages may not exist yet; Loaded resolves the
// name.
void TPageControl::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "ActivePage")
        FActivePageName = value;
    else
        TWinControl::ApplySetting(key, value);
}

void TPageControl::CreateParams(TCreateParams& params) const {
    params.WindowClass = WC_TABCONTROLA;
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPageControl::Loaded() {
    for (TControl* control : Controls()) {
        auto* page = dynamic_cast<TTabSheet*>(control);
        // A child that is not a TTabSheet aborts loading; tabs already inserted for earlier
        // children stay.
        if (!page)
            throw Exception("'" + control->Name() + "' is not a page of '" + Name() + "'");
        std::string caption = page->Caption();
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        // The message takes a non-const text pointer, so a local copy of the caption is used and
        // lives across the call.
        item.pszText = &caption[0];
        // Inserting at index FPages.size() appends, which keeps tab i matched to FPages[i].
        SendMessageA(Handle(), TCM_INSERTITEMA, FPages.size(), reinterpret_cast<LPARAM>(&item));
        FPages.push_back(page);
        ShowWindow(page->Handle(), SW_HIDE);
    }
    // With no pages the index is -1, which SetActivePageIndex accepts as no active page.
    int index = FPages.empty() ? -1 : 0;
    if (!FActivePageName.empty()) {
        const auto found = std::find_if(FPages.begin(), FPages.end(),
                                        [this](TTabSheet* page) { return page->Name() == FActivePageName; });
        if (found == FPages.end())
            throw Exception("Unknown active page '" + FActivePageName + "' of '" + Name() + "'");
        index = static_cast<int>(found - FPages.begin());
    }
    // Resetting first stops SetActivePageIndex's equal-index shortcut from skipping the first
    // showing when FActiveIndex already held the chosen index.
    FActiveIndex = -1;
    SetActivePageIndex(index);
}

std::string TPageControl::TabCaption(int index) const {
    char text[256] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // The returned text is limited to this 256-byte buffer, terminator included.
    item.cchTextMax = sizeof(text);
    SendMessageA(Handle(), TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

void TPageControl::UpdateTab(TTabSheet* page) {
    // A page that is not in this control is ignored here, unlike in SetActivePage, which throws.
    const auto found = std::find(FPages.begin(), FPages.end(), page);
    if (found == FPages.end())
        return;
    std::string caption = page->Caption();
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = &caption[0];
    SendMessageA(Handle(), TCM_SETITEMA, static_cast<WPARAM>(found - FPages.begin()),
                 reinterpret_cast<LPARAM>(&item));
    // A new caption can change the display area, so the pages are fitted again.
    Realign();
}

void TPageControl::SetActivePageIndex(int index) {
    // The valid range is -1 (none) to PageCount()-1; with 3 pages, an index of 3 throws.
    if (index < -1 || index >= PageCount())
        throw Exception("Page index out of range");
    if (index == FActiveIndex)
        return;
    FActiveIndex = index;
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page is shown here directly and OnChange is not
    // fired.
    SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowActivePage();
}

void TPageControl::SetActivePage(TTabSheet* page) {
    const auto found = std::find(FPages.begin(), FPages.end(), page);
    if (found == FPages.end())
        throw Exception("Not a page of '" + Name() + "'");
    SetActivePageIndex(static_cast<int>(found - FPages.begin()));
}

void TPageControl::ShowActivePage() {
    Realign();
    for (int i = 0; i < PageCount(); ++i)
        if (i != FActiveIndex)
            ShowWindow(Pages(i)->Handle(), SW_HIDE);
    if (TTabSheet* page = ActivePage()) {
        // This raises the page above its siblings and shows it without moving or resizing it.
        SetWindowPos(page->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        page->Realign();
    }
}

void TPageControl::Realign() {
    if (!Handle())
        return;
    RECT display;
    GetClientRect(Handle(), &display);
    // With FALSE, TCM_ADJUSTRECT shrinks the client rectangle to the display area without the
    // tabs.
    SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    for (TTabSheet* page : FPages)
        page->MoveTo({display.left, display.top, std::max(0, static_cast<int>(display.right - display.left)),
                      std::max(0, static_cast<int>(display.bottom - display.top))});
}

bool TPageControl::HandleNotify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    // Short-circuiting means lParam is read as an NMHDR only for WM_NOTIFY; anything other than a
    // selection change returns false.
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != static_cast<UINT>(TCN_SELCHANGE))
        return false;
    // The click has already moved the selection, so the index is read back from the control.
    FActiveIndex = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
    ShowActivePage();
    // OnChange fires after the new page is visible.
    Fire(OnChange, static_cast<TObject*>(this));
    result = 0;
    return true;
}
