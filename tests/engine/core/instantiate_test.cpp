/*
 * Checks how Instantiate turns a template into live objects: when the copy's callbacks run, how it
 * is placed under a parent, and what comes back. A template is a name and a builder function that
 * makes a fresh object tree on every call. The fixture offers a ready template with a child, whose
 * Recorder components write to the shared journal.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/headless/headless_runtime.h"
#include "recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Steps = std::vector<std::string>;

// Records the value of a field set by the builder as seen in Awake.
struct Configured : Behaviour {
  int value = 0;
  // Starts at -1 to tell the cases apart: -1 means Awake did not run, 0 that it ran before the
  // builder set value, and 7 that it ran afterwards.
  int valueInAwake = -1;
  void Awake() override { valueInAwake = value; }
};

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  HeadlessRuntime runtime_;
  // AddComponent on an active object normally runs Awake during the add. Under Instantiate the
  // callbacks wait until the builder is done, so Awake can rely on fields set here.
  Template piece_{"piece", [] {
                    GameObject* root = GameObject::Create("piece");
                    root->AddComponent<Recorder>("piece");
                    root->AddComponent<Configured>()->value = 7;
                    GameObject::Create("child", root)->AddComponent<Recorder>("child");
                    return root;
                  }};
};

TEST_F(InstantiateTest, ActiveCopyIsCreatedAndEnabledBeforeReturnAndStartsNextPhase) {
  GameObject* copy = Instantiate(piece_);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Journal(), (Steps{"piece:Awake", "piece:OnEnable", "child:Awake", "child:OnEnable"}));
  EXPECT_EQ(copy->GetComponent<Configured>()->valueInAwake, 7);  // builder ran before Awake
  runtime_.Frame();
  // Entries 0 to 3 were written inside Instantiate; index 4 is the first one written by the frame.
  EXPECT_EQ(Journal()[4], "piece:Start");
}

TEST_F(InstantiateTest, InactiveTemplateCopyWaitsForActivation) {
  Template hidden("hidden", [] {
    // The root is built inactive and the copy keeps that state, so nothing wakes until the caller
    // activates it.
    GameObject* root = GameObject::Create("hidden", nullptr, false);
    root->AddComponent<Recorder>("hidden");
    return root;
  });
  GameObject* copy = Instantiate(hidden);
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (Steps{"hidden:Awake", "hidden:OnEnable"}));
}

TEST_F(InstantiateTest, CopyUnderAnInactiveParentIsNotWoken) {
  GameObject* parent = GameObject::Create("parent", nullptr, false);
  // The copy's root is active itself, but its parent is not. What counts for waking is the state
  // of the whole chain of parents.
  GameObject* copy = Instantiate(piece_, &parent->transform());
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_TRUE(Journal().empty());
}

// One way to read the same position and rotation arguments, with the placement expected from it.
struct PlacementCase {
  const char* name;
  bool worldPositionStays;
  Vec3 expectedLocal;
  Vec3 expectedWorld;
  float expectedLocalEuler;
};

class InstantiatePlacementTest : public InstantiateTest,
                                 public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InstantiatePlacementTest, PositionAndRotationAreWorldOrLocal) {
  const PlacementCase& c = GetParam();
  GameObject* parent = GameObject::Create("parent");
  // A moved and scaled parent makes local and world coordinates differ, so mixing them up cannot
  // pass unnoticed.
  parent->transform().SetPosition({10, 20, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* copy =
      Instantiate(piece_, {12, 24, 0}, 30, &parent->transform(), c.worldPositionStays);
  const Vec3 local = copy->transform().localPosition();
  const Vec3 world = copy->transform().position();
  EXPECT_NEAR(local.x, c.expectedLocal.x, 1e-4);
  EXPECT_NEAR(local.y, c.expectedLocal.y, 1e-4);
  EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4);
  EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4);
  EXPECT_NEAR(copy->transform().localEulerZ(), c.expectedLocalEuler, 1e-4);
  EXPECT_EQ(copy->parent(), parent);
}

// With the parent at (10, 20) and scale 2, world (12, 24) becomes local ((12 - 10) / 2, (24 - 20)
// / 2) = (1, 2). Read as local, (12, 24) lands at world (10 + 2 * 12, 20 + 2 * 24) = (34, 68). The
// angle stays 30 in both cases because the parent is not rotated.
INSTANTIATE_TEST_SUITE_P(
    Placement, InstantiatePlacementTest,
    ::testing::Values(PlacementCase{"WorldStays", true, {1, 2, 0}, {12, 24, 0}, 30},
                      PlacementCase{"Local", false, {12, 24, 0}, {34, 68, 0}, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstantiateTest, CopyWithParentOnlyKeepsTheTemplateLocalPlacement) {
  Template offset("offset", [] {
    GameObject* root = GameObject::Create("offset");
    root->transform().SetLocalPosition({1, 1, 0});
    return root;
  });
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({5, 0, 0});
  GameObject* copy = Instantiate(offset, &parent->transform());
  EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 1, 0}));
  // The local offset is kept and the parent's position added to it: 5 + 1 = 6 and 0 + 1 = 1.
  EXPECT_EQ(copy->transform().position(), (Vec3{6, 1, 0}));
}

TEST_F(InstantiateTest, EachCopyIsNewAndTheTemplateHasAnId) {
  GameObject* a = Instantiate(piece_);
  GameObject* b = Instantiate(piece_);
  EXPECT_NE(a, b);
  EXPECT_NE(piece_.GetInstanceID(), 0);
  EXPECT_EQ(piece_.name(), "piece");
}

TEST_F(InstantiateTest, EmptyTemplateGivesNull) {
  // The cast gives the lambda the return type GameObject* instead of nullptr_t. A builder without
  // a result is allowed, and Instantiate passes the null on.
  Template nothing("nothing", [] { return static_cast<GameObject*>(nullptr); });
  EXPECT_EQ(Instantiate(nothing), nullptr);
}

}  // namespace
}  // namespace engine
