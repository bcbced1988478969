// Nested begin/end updates of a control's items: the control stops drawing at the outermost
// begin and is drawn once, whole, at the outermost end. (A list or tree view that draws lays out,
// scrolls and paints again for every item added.) Ends without a begin are ignored.
#pragma once

class TControl;

class TUpdateCount {
  public:
    explicit TUpdateCount(const TControl& control) : FControl(control) {}
    void Begin();
    void End();

  private:
    const TControl& FControl;
    int FCount = 0;
};

// items.BeginUpdate() for as long as the guard lives.
template <class TItems> class TItemsUpdate {
  public:
    explicit TItemsUpdate(TItems& items) : FItems(items) { FItems.BeginUpdate(); }
    ~TItemsUpdate() { FItems.EndUpdate(); }
    TItemsUpdate(const TItemsUpdate&) = delete;
    TItemsUpdate& operator=(const TItemsUpdate&) = delete;

  private:
    TItems& FItems;
};
