// Report-style list view: rows with a caption, sub-item texts in the later columns and an image
// index into the small image list. A new row starts with image index 0. A column with AutoSize
// takes the width the others leave.
#pragma once

#include "winui/forms/Control.h"
#include "winui/controls/UpdateCount.h"

#include <memory>
#include <vector>

class TImageList;
class TListView;

class TListItem;

class TListSubItems {
  public:
    explicit TListSubItems(TListItem& item) : FItem(item) {}
    int Count() const { return FCount; }
    // Appends a text in the next column.
    void Add(const std::string& text);
    std::string operator[](int index) const;

  private:
    TListItem& FItem;
    int FCount = 0;
};

class TListItem {
  public:
    TListItem(TListView& view, int index) : FView(view), FIndex(index) {}
    int Index() const { return FIndex; }
    std::string Caption() const { return Text(0); }
    void SetCaption(const std::string& caption) { SetText(0, caption); }
    TListSubItems& SubItems() { return FSubItems; }
    // 0 and up: an image of the small image list; -1: no image.
    int ImageIndex() const;
    void SetImageIndex(int index);
    std::string Text(int column) const;
    void SetText(int column, const std::string& text);

  private:
    TListView& FView;
    int FIndex;
    TListSubItems FSubItems{*this};
};

class TListItems {
  public:
    explicit TListItems(TListView& view);
    // Appends a row with an empty caption and image index 0.
    TListItem* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TListItem* Item(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    TListItem* operator[](int index) const { return Item(index); }
    void Clear();
    // Between BeginUpdate and the matching EndUpdate the view is not redrawn for each change;
    // the outermost EndUpdate draws it once.
    void BeginUpdate() { FUpdates.Begin(); }
    void EndUpdate() { FUpdates.End(); }

  private:
    TListView& FView;
    std::vector<std::unique_ptr<TListItem>> FItems;
    TUpdateCount FUpdates;
};

using TListItemsUpdate = TItemsUpdate<TListItems>;

struct TListColumn {
    std::string Caption;
    int Width = 50;
    bool AutoSize = false;
};

class TListView : public TControl {
  public:
    static constexpr const char* StaticClassName = "TListView";
    const char* ClassName() const override { return StaticClassName; }
    TListView() { SetColor(clWindow); }

    TListItems& Items() { return FItems; }
    // The selected row, or nullptr.
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    const std::vector<TListColumn>& Columns() const { return FColumns; }
    int ColumnWidth(int column) const;
    TImageList* SmallImages() const { return FSmallImages; }
    bool TabStop() const override { return true; }

    TNotifyEvent OnDblClick;

    void ApplySetting(const std::string& key, const std::string& value) override;
    void Loaded() override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void SizeAutoColumn();

    TListItems FItems{*this};
    std::vector<TListColumn> FColumns;
    TImageList* FSmallImages = nullptr;
    std::string FSmallImagesName;
    bool FReport = false;
    bool FReadOnly = false;
    bool FRowSelect = false;
    bool FColumnClick = true;
    bool FHideSelection = true;
};
