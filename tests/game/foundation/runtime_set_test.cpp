/*
 * Checks a list of item pointers that keeps the order of adding, holds an item once, and answers
 * an index outside the list with null.
 */
#include "foundation/runtime_set.h"

#include <gtest/gtest.h>

namespace lastpiece {
namespace {

struct Item {
  int id;
};

TEST(RuntimeSetTest, FreshSetIsEmpty) {
  RuntimeSet<Item> set;
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(set.GetItemIndex(0), nullptr);
}

TEST(RuntimeSetTest, KeepsOrderOfAddingAndSkipsPresentItems) {
  Item a{1}, b{2}, c{3};
  RuntimeSet<Item> set;
  set.AddToList(&b);
  set.AddToList(&a);
  // B is already present: it is neither added again nor moved behind A.
  set.AddToList(&b);
  set.AddToList(&c);
  ASSERT_EQ(set.Count(), 3);
  EXPECT_EQ(set.GetItemIndex(0), &b);
  EXPECT_EQ(set.GetItemIndex(1), &a);
  EXPECT_EQ(set.GetItemIndex(2), &c);
}

TEST(RuntimeSetTest, RemoveTakesThePresentItemAndIgnoresAnAbsentOne) {
  Item a{1}, b{2}, absent{3};
  RuntimeSet<Item> set;
  set.AddToList(&a);
  set.AddToList(&b);
  set.RemoveFromList(&absent);
  EXPECT_EQ(set.Count(), 2);
  // Removal closes the gap, so B moves from index 1 to index 0.
  set.RemoveFromList(&a);
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.GetItemIndex(0), &b);
  // A re-added item goes to the end.
  set.AddToList(&a);
  EXPECT_EQ(set.GetItemIndex(1), &a);
}

TEST(RuntimeSetTest, InitializeEmptiesTheList) {
  Item a{1};
  RuntimeSet<Item> set;
  set.AddToList(&a);
  set.Initialize();
  EXPECT_EQ(set.Count(), 0);
}

TEST(RuntimeSetTest, IndexOutsideTheListGivesNoItem) {
  Item a{1}, b{2};
  RuntimeSet<Item> set;
  set.AddToList(&a);
  set.AddToList(&b);
  // Two items make 0 and 1 the valid indices; 2 is the first past the end.
  for (int index : {-1, 2, 3, 1000, -1000}) {
    EXPECT_EQ(set.GetItemIndex(index), nullptr) << "index " << index;
  }
  EXPECT_EQ(set.GetItemIndex(1), &b);
}

}  // namespace
}  // namespace lastpiece
