// A collection of items of one item class, reached by index in the order they were added.
// The collection owns its items and frees them with itself.
#pragma once

#include "base/TObject.h"

#include <memory>
#include <vector>

class TCollection;

class TCollectionItem {
  public:
    TCollectionItem() = default;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;
    virtual ~TCollectionItem() = default;

    TCollection* Collection() const { return FCollection; }

  private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

// The item class of a collection: makes one new item of that class.
using TCollectionItemClass = std::unique_ptr<TCollectionItem> (*)();

template <class TItem> std::unique_ptr<TCollectionItem> MakeCollectionItem() {
    return std::make_unique<TItem>();
}

class TCollection : public TObject {
  public:
    explicit TCollection(TCollectionItemClass itemClass) : FItemClass(itemClass) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }

    // Appends a new item of the item class and returns it.
    TCollectionItem* Add() {
        FItems.push_back(FItemClass());
        TCollectionItem* item = FItems.back().get();
        item->FCollection = this;
        ItemChanged(item);
        return item;
    }

    void Clear() {
        FItems.clear();
        ItemChanged(nullptr);
    }

  protected:
    // Called after an item was added or removed; nullptr means the whole collection.
    virtual void ItemChanged(TCollectionItem* item) { (void)item; }

  private:
    TCollectionItemClass FItemClass;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
};
