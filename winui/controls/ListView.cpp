/*
 * Wraps the common list-view control. TListItem addresses a row by its index and reads or writes
 * its texts and image through list-view messages, and TListItems keeps one TListItem per row added
 * through it. TListView turns settings into window styles and a column list. In Loaded it adds the
 * columns, binds the named small image list and sizes the auto column, which is sized again on
 * every WM_SIZE.
 */
#include "winui/controls/ListView.h"

#include "winui/forms/Form.h"
#include "winui/controls/ImageList.h"
#include "winui/forms/LayoutValues.h"

#include "base/Exceptions.h"

#include <algorithm>

void TListSubItems::Add(const std::string& text) {
    // Column 0 holds the caption, so raising the count first sends the first sub-item to column 1.
    ++FCount;
    FItem.SetText(FCount, text);
}

std::string TListSubItems::operator[](int index) const {
    if (index < 0 || index >= FCount)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return FItem.Text(index + 1);
}

std::string TListItem::Text(int column) const {
    // Texts longer than the 1023 characters the buffer holds come back cut short.
    char text[1024] = "";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(FView.Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(FIndex),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

void TListItem::SetText(int column, const std::string& text) {
    // The message takes a non-const char pointer, so a writable copy is passed instead of the
    // caller's string.
    std::string copy = text;
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = &copy[0];
    SendMessageA(FView.Handle(), LVM_SETITEMTEXTA, static_cast<WPARAM>(FIndex),
                 reinterpret_cast<LPARAM>(&item));
}

int TListItem::ImageIndex() const {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = FIndex;
    SendMessageA(FView.Handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

void TListItem::SetImageIndex(int index) {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = FIndex;
    item.iImage = index;
    SendMessageA(FView.Handle(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The first and last index are both FIndex, so only this row is redrawn with its new image.
    SendMessageA(FView.Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(FIndex), FIndex);
}

TListItems::TListItems(TListView& view) : FView(view), FUpdates(view) {}

TListItem* TListItems::Add() {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // Inserting at Count() appends the row; the TListItem keeps the index the control returns.
    item.iItem = Count();
    item.pszText = const_cast<char*>("");
    item.iImage = 0;
    const auto index =
        static_cast<int>(SendMessageA(FView.Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0)
        throw Exception("Cannot add a row to '" + FView.Name() + "'");
    FItems.push_back(std::make_unique<TListItem>(FView, index));
    return FItems.back().get();
}

void TListItems::Clear() {
    SendMessageA(FView.Handle(), LVM_DELETEALLITEMS, 0, 0);
    // The TListItem objects go with the rows, so pointers from Add or Item no longer hold after
    // Clear.
    FItems.clear();
}

void TListView::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "ViewStyle") {
        if (value != "vsReport" && value != "vsIcon" && value != "vsSmallIcon" && value != "vsList")
            RaiseBadLayoutValue(key, value);
        // Only vsReport changes anything; the other three names are accepted, but all of them
        // create the icon view.
        FReport = value == "vsReport";
    } else if (key == "ReadOnly")
        FReadOnly = LayoutBool(value);
    else if (key == "RowSelect")
        FRowSelect = LayoutBool(value);
    else if (key == "ColumnClick")
        FColumnClick = LayoutBool(value);
    else if (key == "HideSelection")
        FHideSelection = LayoutBool(value);
    else if (key == "SmallImages")
        FSmallImagesName = value;
    else if (key == "Columns") {
        // Each entry reads "Caption:Width", where Width is a number or AutoSize. For example,
        // "Name:AutoSize" gives an auto column that starts at 50 pixels; splitting at the last
        // colon lets captions contain colons.
        FColumns.clear();
        for (const auto& column : LayoutList(value)) {
            const std::size_t colon = column.rfind(':');
            if (colon == std::string::npos)
                RaiseBadLayoutValue(key, value);
            TListColumn entry;
            entry.Caption = column.substr(0, colon);
            const std::string width = column.substr(colon + 1);
            entry.AutoSize = width == "AutoSize";
            entry.Width = entry.AutoSize ? 50 : LayoutInt(width);
            FColumns.push_back(entry);
        }
    } else
        TControl::ApplySetting(key, value);
}

void TListView::CreateParams(TCreateParams& params) const {
    params.WindowClass = WC_LISTVIEWA;
    // LVS_SHAREIMAGELISTS keeps the control from destroying the bound image list, which stays with
    // its TImageList.
    params.Style |= LVS_SINGLESEL | LVS_SHAREIMAGELISTS | (FReport ? LVS_REPORT : LVS_ICON);
    if (!FReadOnly)
        params.Style |= LVS_EDITLABELS;
    if (!FColumnClick)
        params.Style |= LVS_NOSORTHEADER;
    if (!FHideSelection)
        params.Style |= LVS_SHOWSELALWAYS;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListView::Loaded() {
    // These steps send messages to the window, so they run here after loading rather than in
    // ApplySetting.
    if (FRowSelect)
        SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = FColumns[i].Width;
        std::string caption = FColumns[i].Caption;
        column.pszText = &caption[0];
        SendMessageA(Handle(), LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    if (!FSmallImagesName.empty()) {
        // The list is looked up by name on the owner. CreateList makes sure a handle exists even
        // if the image list loads after this view.
        FSmallImages = Owner()->FindControl<TImageList>(FSmallImagesName);
        if (!FSmallImages)
            throw Exception("Unknown image list '" + FSmallImagesName + "' of '" + Name() + "'");
        FSmallImages->CreateList();
        SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL,
                     reinterpret_cast<LPARAM>(FSmallImages->Handle()));
    }
    SizeAutoColumn();
}

int TListView::ColumnWidth(int column) const {
    return static_cast<int>(SendMessageA(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

// Gives the first AutoSize column whatever client width the other columns leave, never below 0.
// For example, a 300-pixel client with columns of 80 and 100 leaves 120.
void TListView::SizeAutoColumn() {
    const auto automatic =
        std::find_if(FColumns.begin(), FColumns.end(), [](const TListColumn& c) { return c.AutoSize; });
    if (automatic == FColumns.end() || !Handle())
        return;
    RECT client;
    GetClientRect(Handle(), &client);
    int rest = client.right;
    const int autoIndex = static_cast<int>(automatic - FColumns.begin());
    for (int i = 0; i < static_cast<int>(FColumns.size()); ++i)
        if (i != autoIndex)
            rest -= ColumnWidth(i);
    SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(autoIndex),
                 MAKELPARAM(std::max(0, rest), 0));
}

TListItem* TListView::Selected() const {
    const auto index =
        static_cast<int>(SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // An index of -1 (nothing selected) and any index without a TListItem both give nullptr.
    return index >= 0 && index < FItems.Count() ? FItems.Item(index) : nullptr;
}

void TListView::SetSelected(TListItem* item) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    // Index -1 clears selection and focus on every row, so at most one row is left selected
    // afterwards.
    SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    if (!item)
        return;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(item->Index()),
                 reinterpret_cast<LPARAM>(&state));
}

bool TListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SIZE) {
        // The default handler resizes the control first, so the new client width is in place when
        // the auto column is sized.
        result = DefaultHandler(message, wParam, lParam);
        SizeAutoColumn();
        return true;
    }
    return TControl::HandleMessage(message, wParam, lParam, result);
}

bool TListView::HandleNotify(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    // Only a double click is handled; every other notification is passed back unhandled.
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(NM_DBLCLK)) {
        Fire(OnDblClick, static_cast<TObject*>(this));
        result = 0;
        return true;
    }
    return false;
}
