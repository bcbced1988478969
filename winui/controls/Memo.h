// Multi-line edit; its Lines are the text split at CR LF.
#pragma once

#include "winui/controls/Edit.h"

#include <string>

class TMemo;

class TMemoLines {
  public:
    explicit TMemoLines(TMemo& memo) : FMemo(memo) {}
    // An empty memo has no lines; a final CR LF does not start one.
    int Count() const;
    std::string operator[](int index) const;
    void Clear();
    // Appends a line; a text holding CR LF becomes several lines.
    void Add(const std::string& line);
    std::string Text() const;

  private:
    TMemo& FMemo;
};

class TMemo : public TEdit {
  public:
    static constexpr const char* StaticClassName = "TMemo";
    const char* ClassName() const override { return StaticClassName; }

    TMemoLines& Lines() { return FLines; }
    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool SelectsAllOnFocus() const override { return false; }

  private:
    TMemoLines FLines{*this};
    bool FWantTabs = false;
    bool FWordWrap = true;
    bool FVerticalScrollBar = false;
    bool FHorizontalScrollBar = false;
};
