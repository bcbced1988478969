// A tab control whose children are its pages (TTabSheet, in layout order); only the active
// page is shown, filling the display area.
#pragma once

#include "winui/controls/TabSheet.h"

class TPageControl : public TWinControl {
  public:
    static constexpr const char* StaticClassName = "TPageControl";
    const char* ClassName() const override { return StaticClassName; }

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages.at(static_cast<std::size_t>(index)); }
    int ActivePageIndex() const { return FActiveIndex; }
    TTabSheet* ActivePage() const { return FActiveIndex >= 0 ? Pages(FActiveIndex) : nullptr; }
    // Makes the page with that index the active page (as a click on its tab does).
    void SetActivePageIndex(int index);
    void SetActivePage(TTabSheet* page);
    // The tab's text of a page, as the tab control holds it.
    std::string TabCaption(int index) const;
    void UpdateTab(TTabSheet* page);
    bool TabStop() const override { return true; }

    TNotifyEvent OnChange;

    void Realign() override;
    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void ShowActivePage();

    std::vector<TTabSheet*> FPages;
    std::string FActivePageName;
    int FActiveIndex = -1;
};
