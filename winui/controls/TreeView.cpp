/*
 * TTreeNodes keeps one TTreeNode for each item it inserts into the tree-view window, holding the
 * item handle, text and owned data. Handles coming back from the control, from the selection query
 * or the change notice, are mapped back to nodes by a linear search of that list. Settings are
 * stored before the window exists. CreateParams turns them into styles, and HandleCreated sends
 * the indent once the window exists.
 */
#include "winui/controls/TreeView.h"

#include "winui/forms/LayoutValues.h"

#include <algorithm>

TTreeNodes::TTreeNodes(TTreeView& tree) : FTree(tree), FUpdates(tree) {}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text,
                                      std::unique_ptr<TObject> data) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent ? parent->ItemId() : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    // pszText is a non-const pointer, so the text is copied into a local writable buffer that
    // lives until the insert message returns.
    std::string label = text;
    insert.item.pszText = &label[0];
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageA(FTree.Handle(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    FNodes.push_back(std::make_unique<TTreeNode>(item, text, std::move(data)));
    return FNodes.back().get();
}

void TTreeNodes::Clear() {
    // The nodes leave the list first, so that a selection change during the removal sees none.
    const std::vector<std::unique_ptr<TTreeNode>> removed = std::move(FNodes);
    // A moved-from vector is valid but unspecified; clear makes it certainly empty.
    FNodes.clear();
    SendMessageA(FTree.Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

// A null handle, or one that no node of this list holds, gives nullptr.
TTreeNode* TTreeNodes::FromItemId(HTREEITEM item) const {
    if (!item)
        return nullptr;
    const auto found = std::find_if(FNodes.begin(), FNodes.end(),
                                    [item](const auto& node) { return node->ItemId() == item; });
    return found == FNodes.end() ? nullptr : found->get();
}

void TTreeView::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "ReadOnly")
        FReadOnly = LayoutBool(value);
    else if (key == "HideSelection")
        FHideSelection = LayoutBool(value);
    else if (key == "Indent")
        FIndent = LayoutInt(value);
    else if (key == "BorderStyle") {
        // Only the two values are accepted; any other value goes to RaiseBadLayoutValue before the
        // flag is set.
        if (value != "bsNone" && value != "bsSingle")
            RaiseBadLayoutValue(key, value);
        FBorder = value == "bsSingle";
    } else
        TControl::ApplySetting(key, value);
}

void TTreeView::CreateParams(TCreateParams& params) const {
    params.WindowClass = WC_TREEVIEWA;
    params.Style |= TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS;
    if (!FReadOnly)
        params.Style |= TVS_EDITLABELS;
    if (!FHideSelection)
        params.Style |= TVS_SHOWSELALWAYS;
    if (FBorder)
        params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TTreeView::HandleCreated() {
    // The indent is a message rather than a style, so it can only be set once the window exists.
    SendMessageA(Handle(), TVM_SETINDENT, static_cast<WPARAM>(FIndent), 0);
}

TTreeNode* TTreeView::Selected() const {
    // TVGN_CARET asks for the selected item. No selection gives null, which FromItemId turns into
    // nullptr.
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0));
    return FItems.FromItemId(item);
}

void TTreeView::SetSelected(TTreeNode* node) {
    SendMessageA(Handle(), TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(node ? node->ItemId() : nullptr));
}

bool TTreeView::HandleNotify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW) {
        // Both forms carry the new item's handle at the same place.
        const auto* change = reinterpret_cast<const NMTREEVIEWA*>(lParam);
        // The handler gets the node, or nullptr for an item the list does not hold, such as during
        // Clear.
        Fire(OnChange, static_cast<TObject*>(this), FItems.FromItemId(change->itemNew.hItem));
        result = 0;
        return true;
    }
    return false;
}
