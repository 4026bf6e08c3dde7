/*
 * Checks a pool that hands out copies of a template, reusing inactive ones before it makes more,
 * and the component that returns a copy after a delay. The pool creates itself at the first
 * request and parents its copies to its own object. A copy is free as soon as it is inactive,
 * whether ReleaseGameObject, a plain SetActive or the timer did it. Destruction takes effect at
 * the end of a frame, so tests that destroy something run one before they look for the result.
 */
#include "foundation/object_pool.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/headless/headless_runtime.h"
#include "foundation/release_game_object.h"

namespace lastpiece {
namespace {

// The factory holds its own copy of the name, because it is called long after the parameter is
// gone.
engine::Template MakeTemplate(std::string name) {
  return engine::Template(name, [name] { return engine::GameObject::Create(name); });
}

class ObjectPoolTest : public ::testing::Test {
 protected:
  // Each call passes the same template, so the copies it asks for all compete for reuse.
  engine::GameObject* Get(bool force = false, engine::Vec3 at = {}) {
    return ObjectPool::Instance()->GetGameObject(&copyTemplate, at, 0, force);
  }

  engine::HeadlessRuntime rt;
  engine::Template copyTemplate = MakeTemplate("Copy");
};

TEST_F(ObjectPoolTest, PoolIsCreatedOnDemandAndParentsItsCopies) {
  engine::GameObject* copy = Get();
  ObjectPool* pool = ObjectPool::Instance();
  EXPECT_EQ(pool->gameObject()->name(), "ObjectPool");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), pool->gameObject());
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(ObjectPoolTest, NullTemplateGivesNothingAndRecordsNothing) {
  EXPECT_EQ(ObjectPool::Instance()->GetGameObject(nullptr, {}, 0, false), nullptr);
  EXPECT_EQ(ObjectPool::Instance()->GetActivePooledObjectCount(), 0);
}

TEST_F(ObjectPoolTest, ReusesTheNewestInactiveCopyThenMakesANewOne) {
  engine::GameObject* a = Get();
  engine::GameObject* b = Get();
  engine::GameObject* c = Get();
  ASSERT_TRUE(a != b && b != c && a != c);
  // B stays in use and must be passed over. The next requests give back C, then A; with nothing
  // left inactive the third makes D, so A, B, C and D are the 4 active copies.
  a->SetActive(false);
  c->SetActive(false);
  EXPECT_EQ(Get(), c);
  EXPECT_EQ(Get(), a);
  engine::GameObject* d = Get();
  EXPECT_TRUE(d != a && d != b && d != c);
  EXPECT_EQ(ObjectPool::Instance()->GetActivePooledObjectCount(), 4);
}

TEST_F(ObjectPoolTest, ReuseMovesTurnsAndActivatesTheCopy) {
  engine::GameObject* a = Get();
  // With false the copy is only deactivated and stays in the pool for the next request.
  ObjectPool::Instance()->ReleaseGameObject(a, false);
  EXPECT_FALSE(a->activeSelf());
  engine::GameObject* again =
      ObjectPool::Instance()->GetGameObject(&copyTemplate, {3, -2, 1}, 45, false);
  ASSERT_EQ(again, a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().position(), engine::Vec3(3, -2, 1));
  EXPECT_FLOAT_EQ(a->transform().eulerZ(), 45);
}

TEST_F(ObjectPoolTest, NewCopyIsPlacedAtTheRequestedWorldPosition) {
  // The pool's object is the parent of its copies, so its offset must not add up: the copy belongs
  // at (1, 2, 0), not at (11, 12, 0).
  ObjectPool::Instance()->transform().SetPosition({10, 10, 0});
  engine::GameObject* copy = Get(false, {1, 2, 0});
  EXPECT_EQ(copy->transform().position(), engine::Vec3(1, 2, 0));
}

TEST_F(ObjectPoolTest, ForceInstantiateMakesANewCopyDespiteInactiveOnes) {
  engine::GameObject* a = Get();
  a->SetActive(false);
  engine::GameObject* forced = Get(true);
  EXPECT_NE(forced, a);
  // The forced copy is recorded: released, it is the newest inactive one.
  forced->SetActive(false);
  EXPECT_EQ(Get(), forced);
}

TEST_F(ObjectPoolTest, CopiesDestroyedElsewhereAreDroppedAndNeverReturned) {
  engine::GameObject* a = Get();
  engine::GameObject* b = Get();
  a->SetActive(false);
  b->SetActive(false);
  engine::Destroy(b);  // requested: still there until the frame ends
  // B is newer and inactive, but its destruction is pending, so handing it out would give the
  // caller an object that vanishes at the end of the frame.
  EXPECT_EQ(Get(), a);
  rt.Frame();
  // A is in use and B is gone, so this copy is new; together with A it makes the count of 2.
  engine::GameObject* next = Get();
  EXPECT_NE(next, a);
  EXPECT_EQ(ObjectPool::Instance()->GetActivePooledObjectCount(), 2);
}

TEST_F(ObjectPoolTest, ReleaseWithDestroyRemovesTheCopyAtFrameEnd) {
  engine::GameObject* a = Get();
  engine::Handle<engine::GameObject> handle(a);
  ObjectPool::Instance()->ReleaseGameObject(a, true);
  // The handle still finds the copy because the frame has not ended; afterwards it reads as empty,
  // where the raw pointer would dangle.
  EXPECT_TRUE(handle);
  rt.Frame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(ObjectPool::Instance()->GetActivePooledObjectCount(), 0);
}

TEST_F(ObjectPoolTest, CountsOnlyCopiesActiveInTheHierarchy) {
  engine::Template other = MakeTemplate("Other");
  Get();
  engine::GameObject* b = Get();
  ObjectPool::Instance()->GetGameObject(&other, {}, 0, false);
  b->SetActive(false);
  // Copies of different templates are counted together: the first copy and the one of the other
  // template, but not B.
  EXPECT_EQ(ObjectPool::Instance()->GetActivePooledObjectCount(), 2);
  // The copies keep their own active flag; with their parent off they are no longer active in the
  // hierarchy and drop out of the count.
  ObjectPool::Instance()->gameObject()->SetActive(false);
  EXPECT_EQ(ObjectPool::Instance()->GetActivePooledObjectCount(), 0);
}

TEST_F(ObjectPoolTest, PoolObjectGoneMeansANewPoolAndNewCopies) {
  engine::GameObject* a = Get();
  engine::Handle<engine::GameObject> handle(a);
  a->SetActive(false);
  // The copies are children of the pool's object and are destroyed with it, so a new pool has
  // nothing to reuse.
  engine::Destroy(ObjectPool::Instance()->gameObject());
  rt.Frame();
  EXPECT_FALSE(handle);
  engine::GameObject* fresh = Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->parent(), ObjectPool::Instance()->gameObject());
}

// The copy waits the full release time after each enabling.
struct ReleaseCase {
  float frameSeconds;
  float releaseAfter;
  int framesUntilRelease;
};

class ReleaseGameObjectTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseGameObjectTest, DeactivatesOnTheFirstFrameThatReachesTheTime) {
  const ReleaseCase param = GetParam();
  engine::HeadlessRuntime rt(param.frameSeconds);
  engine::Template effect("Effect", [param] {
    auto* go = engine::GameObject::Create("Effect");
    go->AddComponent<ReleaseGameObject>()->_releaseAfter = param.releaseAfter;
    return go;
  });
  engine::GameObject* copy = ObjectPool::Instance()->GetGameObject(&effect, {}, 0, false);
  // The second round repeats the timing on the reused copy; time left over from the first would
  // release it too early.
  for (int round = 0; round < 2; ++round) {
    rt.Frames(param.framesUntilRelease - 1);
    EXPECT_TRUE(copy->activeSelf()) << "round " << round;
    rt.Frame();
    EXPECT_FALSE(copy->activeSelf()) << "round " << round;
    // Taken again from the pool: the timer starts over.
    ASSERT_EQ(ObjectPool::Instance()->GetGameObject(&effect, {}, 0, false), copy);
  }
}

// The delay is rounded up to whole frames: at 0.3 s, 3 frames give 0.9 s, short of 1 s, and the
// fourth gives 1.2 s. At 1.5 s the first frame already passes the limit, so no frame runs before
// the check that the copy is active.
INSTANTIATE_TEST_SUITE_P(FrameLengths, ReleaseGameObjectTest,
                         ::testing::Values(ReleaseCase{0.25f, 1.0f, 4}, ReleaseCase{0.5f, 1.0f, 2},
                                           ReleaseCase{0.3f, 1.0f, 4}, ReleaseCase{0.125f, 0.5f, 4},
                                           ReleaseCase{1.5f, 1.0f, 1}));

}  // namespace
}  // namespace lastpiece
