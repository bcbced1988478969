/*
 * Checks that a collection built with a Numbered factory adds items of that class in order, links
 * each one back to itself, and reports every change through the ItemChanged hook.
 */
#include "base/Collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Numbered : TCollectionItem {
    int value = 0;
};

// Records every change the collection reports.
class Recording : public TCollection {
  public:
    // The factory passed to the base makes Numbered items, so the result of Add may be cast to
    // Numbered.
    Recording() : TCollection(&MakeCollectionItem<Numbered>) {}
    std::vector<TCollectionItem*> changes;

  protected:
    void ItemChanged(TCollectionItem* item) override { changes.push_back(item); }
};

} // namespace

TEST(Collection, AddsItemsOfItsItemClassInOrder) {
    Recording list;
    for (int i = 0; i < 3; ++i)
        static_cast<Numbered*>(list.Add())->value = 10 + i;
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<Numbered*>(list.Items(i))->value, 10 + i);
        EXPECT_EQ(list.Items(i)->Collection(), &list);
    }
    EXPECT_THROW(list.Items(3), std::out_of_range);
    EXPECT_EQ(list.changes, (std::vector<TCollectionItem*>{list.Items(0), list.Items(1), list.Items(2)}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear reports its change with a null item rather than with one of the removed items.
    EXPECT_EQ(list.changes.back(), nullptr);
}
