/*
 * Checks how local and world placement are derived from each other under a parent, what a change
 * of parent does to them, and how sibling order moves. The fixture gives each case a root with one
 * child. Expected values follow from the parent's scale, turn and position, applied in that order.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  // The tolerance absorbs the rounding that turning by an angle brings in float arithmetic.
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class TransformTest : public ::testing::Test {
 protected:
  HeadlessRuntime runtime_;
  GameObject* parent_ = GameObject::Create("parent");
  GameObject* child_ = GameObject::Create("child", parent_);
};

TEST_F(TransformTest, WorldPlacementComposesTranslationRotationAndScale) {
  Transform& p = parent_->transform();
  p.SetLocalPosition({10, 0, 1});
  p.SetLocalEulerZ(90);
  p.SetLocalScale({2, 3, 1});
  Transform& c = child_->transform();
  c.SetLocalPosition({1, 1, 2});
  // Scale (2,3) then a quarter turn: (1,1) -> (2,3) -> (-3,2), then moved by (10,0).
  ExpectNear(c.position(), {7, 2, 3});
  ExpectNear(p.InverseTransformPoint(c.position()), {1, 1, 2});
  c.SetLocalEulerZ(15);
  // Angles add up along the chain, 90 + 15 = 105, while the unscaled child takes on the parent's
  // scale as it is.
  EXPECT_FLOAT_EQ(c.eulerZ(), 105);
  ExpectNear(c.lossyScale(), {2, 3, 1});
}

TEST_F(TransformTest, SettingWorldValuesUnderARotatedParent) {
  Transform& p = parent_->transform();
  p.SetPosition({5, 5, 0});
  p.SetEulerZ(180);
  Transform& c = child_->transform();
  c.SetPosition({6, 5, 0});
  // The world offset from the parent is (1,0); undoing the half turn gives (-1,0). Likewise, a
  // world angle of 200 under a parent at 180 leaves 20 locally.
  ExpectNear(c.localPosition(), {-1, 0, 0});
  ExpectNear(c.position(), {6, 5, 0});
  c.SetEulerZ(200);
  EXPECT_FLOAT_EQ(c.localEulerZ(), 20);
}

struct ParentCase {
  const char* name;
  bool worldPositionStays;
  Vec3 local;
  Vec3 localScale;
};

class TransformParentTest : public TransformTest,
                            public ::testing::WithParamInterface<ParentCase> {};

TEST_P(TransformParentTest, SetParentKeepsWorldOrLocalPlacement) {
  const ParentCase& c = GetParam();
  GameObject* holder = GameObject::Create("holder");
  holder->transform().SetPosition({10, 10, 0});
  holder->transform().SetLocalScale({2, 2, 2});
  GameObject* go = GameObject::Create("go");
  go->transform().SetPosition({12, 14, 0});
  go->transform().SetLocalScale({4, 4, 4});
  // With the world placement kept, the holder is divided out: (12 - 10) / 2 = 1, (14 - 10) / 2 = 2
  // and scale 4 / 2 = 2. Otherwise the old local numbers stay and the object moves in the world.
  go->SetParent(holder, c.worldPositionStays);
  ExpectNear(go->transform().localPosition(), c.local);
  ExpectNear(go->transform().localScale(), c.localScale);
}

INSTANTIATE_TEST_SUITE_P(Parenting, TransformParentTest,
                         ::testing::Values(ParentCase{"WorldStays", true, {1, 2, 0}, {2, 2, 2}},
                                           ParentCase{"LocalStays", false, {12, 14, 0}, {4, 4, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  GameObject* b = GameObject::Create("b", parent_);
  GameObject* c = GameObject::Create("c", parent_);
  Transform& p = parent_->transform();
  ASSERT_EQ(p.childCount(), 3);
  EXPECT_EQ(c->transform().GetSiblingIndex(), 2);
  // The order goes from child, b, c to b, c, child, and then, with c put at index 0, to c, b,
  // child. An index past the end gives null.
  child_->transform().SetAsLastSibling();
  EXPECT_EQ(p.GetChild(0), &b->transform());
  EXPECT_EQ(p.GetChild(2), &child_->transform());
  c->transform().SetSiblingIndex(0);
  EXPECT_EQ(parent_->children(), (std::vector<GameObject*>{c, b, child_}));
  EXPECT_EQ(p.GetChild(5), nullptr);
  GameObject* root2 = GameObject::Create("root2");
  root2->transform().SetAsFirstSibling();
  // Roots are ordered too: putting root2 first pushes the older root to index 1.
  EXPECT_EQ(root2->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(parent_->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ChildrenFollowReparenting) {
  child_->transform().SetParent(nullptr);
  EXPECT_EQ(child_->parent(), nullptr);
  EXPECT_EQ(parent_->transform().childCount(), 0);
  child_->transform().SetParent(&parent_->transform());
  EXPECT_EQ(child_->transform().parent(), &parent_->transform());
}

}  // namespace
}  // namespace engine
