// Tree view whose nodes may own a data object each; the data is freed with its node.
#pragma once

#include "winui/forms/Control.h"
#include "winui/controls/UpdateCount.h"

#include <memory>
#include <vector>

class TTreeView;

class TTreeNode {
  public:
    TTreeNode(HTREEITEM handle, std::string text, std::unique_ptr<TObject> data)
        : FHandle(handle), FText(std::move(text)), FData(std::move(data)) {}
    HTREEITEM ItemId() const { return FHandle; }
    const std::string& Text() const { return FText; }
    TObject* Data() const { return FData.get(); }

  private:
    HTREEITEM FHandle;
    std::string FText;
    std::unique_ptr<TObject> FData;
};

class TTreeNodes {
  public:
    explicit TTreeNodes(TTreeView& tree);
    int Count() const { return static_cast<int>(FNodes.size()); }
    TTreeNode* Item(int index) const { return FNodes.at(static_cast<std::size_t>(index)).get(); }
    // Adds a node at the end of the parent's children (top level for nullptr), owning data.
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, std::unique_ptr<TObject> data);
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text) {
        return AddChildObject(parent, text, nullptr);
    }
    // Removes every node and frees their data.
    void Clear();
    TTreeNode* FromItemId(HTREEITEM item) const;
    // Between BeginUpdate and the matching EndUpdate the tree is not redrawn for each change;
    // the outermost EndUpdate draws it once.
    void BeginUpdate() { FUpdates.Begin(); }
    void EndUpdate() { FUpdates.End(); }

  private:
    TTreeView& FTree;
    std::vector<std::unique_ptr<TTreeNode>> FNodes;
    TUpdateCount FUpdates;
};

using TTreeNodesUpdate = TItemsUpdate<TTreeNodes>;

class TTreeView : public TControl {
  public:
    static constexpr const char* StaticClassName = "TTreeView";
    const char* ClassName() const override { return StaticClassName; }
    TTreeView() { SetColor(clWindow); }

    TTreeNodes& Items() { return FItems; }
    TTreeNode* Selected() const;
    // Selects the node (nullptr: none); OnChange runs when the selection changes.
    void SetSelected(TTreeNode* node);
    bool TabStop() const override { return true; }

    // The node newly selected, or nullptr.
    TTVChangedEvent OnChange;

    void ApplySetting(const std::string& key, const std::string& value) override;

  protected:
    void CreateParams(TCreateParams& params) const override;
    void HandleCreated() override;
    bool HandleNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    TTreeNodes FItems{*this};
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FBorder = true;
    int FIndent = 19;
};
