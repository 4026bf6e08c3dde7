/*
 * Checks when components get Awake, OnEnable, Start, the updates and OnDisable as objects are
 * created, activated, moved in the hierarchy or switched from inside a callback. Recorder
 * components write each callback to the shared journal and carry hooks, such as onEnable, through
 * which a test can interfere halfway through a change. Activation callbacks run inside the call
 * that causes them, while Start and the updates need a frame. The last tests cover component
 * lookups, ids and names.
 */
#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::JournalOf;
using testing::Recorder;
using Steps = std::vector<std::string>;

class LifeCycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  HeadlessRuntime runtime_;
};

TEST_F(LifeCycleTest, AddToActiveObjectWakesAndEnablesDuringTheAddAndStartsNextFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable"}));
  runtime_.Frame();
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
  // Only the second frame is of interest now: it must not repeat Start.
  Journal().clear();
  runtime_.Frame();
  EXPECT_EQ(Journal(), (Steps{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifeCycleTest, ComponentOnInactiveObjectIsCreatedAtFirstActivationOnly) {
  GameObject* go = GameObject::Create("a", nullptr, false);
  auto* r = go->AddComponent<Recorder>("a");
  // Even a full frame does not wake a component whose object has never been active.
  runtime_.Frame();
  EXPECT_TRUE(Journal().empty());
  go->SetActive(true);
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable"}));
  // Switching off and on again brings OnDisable and OnEnable, but no second Awake.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(LifeCycleTest, DisabledComponentWakesButIsNotEnabledNorStarted) {
  GameObject* go = GameObject::Create("a", nullptr, false);
  auto* r = go->AddComponent<Recorder>("a");
  // Awake depends only on the object being active; OnEnable, Start and the updates also need the
  // component to be enabled. That is why activation below journals Awake alone.
  r->set_enabled(false);
  go->SetActive(true);
  runtime_.Frames(2);
  EXPECT_EQ(Journal(), (Steps{"a:Awake"}));
  r->set_enabled(true);
  runtime_.Frame();
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifeCycleTest, ComponentDisabledBeforeItsStartIsStartedWhenEnabledAgain) {
  auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
  // Disabled after OnEnable but before any frame, so Start is still owed. The frame must not run
  // it, which leaves OnDisable as the last entry.
  r->set_enabled(false);
  runtime_.Frame();
  EXPECT_TRUE(JournalOf("a").back() == "a:OnDisable");
  r->set_enabled(true);
  runtime_.Frame();
  auto steps = JournalOf("a");
  // The owed Start is made up for exactly once after enabling.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "a:Start"), 1);
}

TEST_F(LifeCycleTest, ActivationRunsDepthFirstThroughChildrenAndSkipsInactiveOnes) {
  GameObject* root = GameObject::Create("root", nullptr, false);
  GameObject* a = GameObject::Create("a", root);
  GameObject* a1 = GameObject::Create("a1", a);
  GameObject* b = GameObject::Create("b", root, false);
  GameObject* c = GameObject::Create("c", root);
  root->AddComponent<Recorder>("root");
  a->AddComponent<Recorder>("a");
  a1->AddComponent<Recorder>("a1");
  b->AddComponent<Recorder>("b");
  c->AddComponent<Recorder>("c");
  root->SetActive(true);
  // An object finishes Awake and OnEnable before its children begin, and a's subtree is done
  // before c. Nothing is journaled for b, which is switched off itself.
  EXPECT_EQ(Journal(), (Steps{"root:Awake", "root:OnEnable", "a:Awake", "a:OnEnable", "a1:Awake",
                              "a1:OnEnable", "c:Awake", "c:OnEnable"}));
  EXPECT_FALSE(b->activeInHierarchy());
  Journal().clear();
  root->SetActive(false);
  // Disabling also goes from parent to children, not in reverse, and skips b, which was never
  // enabled.
  EXPECT_EQ(Journal(), (Steps{"root:OnDisable", "a:OnDisable", "a1:OnDisable", "c:OnDisable"}));
  // Switching off the root leaves a's own flag alone; only the combined state changes. This is
  // what lets children come back when the root does.
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(LifeCycleTest, ComponentMayDeactivateItsOwnObjectInsideOnEnable) {
  GameObject* go = GameObject::Create("a", nullptr, false);
  GameObject* child = GameObject::Create("child", go);
  auto* first = go->AddComponent<Recorder>("first");
  go->AddComponent<Recorder>("second");
  child->AddComponent<Recorder>("child");
  // The hook runs while go is still being activated, before the second component and the child
  // have had their turn.
  first->onEnable = [go] { go->SetActive(false); };
  go->SetActive(true);
  // The deactivation inside OnEnable wins: nothing after it is enabled, and the one enabled
  // component gets its matching OnDisable.
  EXPECT_EQ(Journal(), (Steps{"first:Awake", "first:OnEnable", "first:OnDisable"}));
  EXPECT_FALSE(go->activeSelf());
  runtime_.Frame();
  // The frame adds nothing: the components left out do not catch up while the object is off.
  EXPECT_EQ(Journal().size(), 3u);
  // Without this, the next activation would switch the object off again.
  first->onEnable = nullptr;
  go->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  // The child's Awake comes only now, so the interrupted activation never reached it.
  EXPECT_EQ(JournalOf("child"), (Steps{"child:Awake", "child:OnEnable"}));
}

TEST_F(LifeCycleTest, ChildDeactivatingItsParentInsideOnEnableStopsThePropagation) {
  GameObject* root = GameObject::Create("root", nullptr, false);
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", root);
  // The hook switches off the root two levels into its own activation. Component a gets its
  // OnDisable, and b, next in line, is not even woken.
  a->AddComponent<Recorder>("a")->onEnable = [root] { root->SetActive(false); };
  b->AddComponent<Recorder>("b");
  root->SetActive(true);
  EXPECT_EQ(Journal(), (Steps{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  EXPECT_FALSE(root->activeInHierarchy());
}

TEST_F(LifeCycleTest, ComponentMayDeactivateAnotherObjectInsideOnDisable) {
  GameObject* a = GameObject::Create("a");
  GameObject* other = GameObject::Create("other");
  // A deactivation started inside another one must run fully, with the other object's OnDisable
  // following in the same call.
  a->AddComponent<Recorder>("a")->onDisable = [other] { other->SetActive(false); };
  other->AddComponent<Recorder>("other");
  Journal().clear();
  a->SetActive(false);
  EXPECT_EQ(Journal(), (Steps{"a:OnDisable", "other:OnDisable"}));
}

TEST_F(LifeCycleTest, ChildSwitchedOffByItsParentsOnDisableIsStillDisabled) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  // The child's own flag goes off while the root's deactivation is still on its way down to it.
  // The child must get its OnDisable exactly once, neither skipped because it is already off nor
  // repeated.
  root->AddComponent<Recorder>("root")->onDisable = [child] { child->SetActive(false); };
  auto* inner = child->AddComponent<Recorder>("child");
  Journal().clear();
  root->SetActive(false);
  EXPECT_EQ(Journal(), (Steps{"root:OnDisable", "child:OnDisable"}));
  EXPECT_FALSE(inner->isActiveAndEnabled());
  Journal().clear();
  // The child was switched off by its own flag, so activating the root does not bring it back.
  root->SetActive(true);  // the child stays off
  EXPECT_EQ(Journal(), (Steps{"root:OnEnable"}));
}

TEST_F(LifeCycleTest, ReactivatingInsideOnDisableLeavesEverythingEnabledOnce) {
  GameObject* a = GameObject::Create("a");
  auto* first = a->AddComponent<Recorder>("first");
  auto* second = a->AddComponent<Recorder>("second");
  bool once = true;
  first->onDisable = [&] {
    // std::exchange returns the old value and stores false, so only the first OnDisable
    // reactivates the object and a later one goes through normally.
    if (std::exchange(once, false)) a->SetActive(true);
  };
  Journal().clear();
  a->SetActive(false);
  EXPECT_TRUE(a->activeSelf());
  // The object is active again before the second component's turn comes, so that component stays
  // enabled throughout and journals nothing.
  EXPECT_EQ(Journal(), (Steps{"first:OnDisable", "first:OnEnable"}));
  EXPECT_TRUE(first->isActiveAndEnabled());
  EXPECT_TRUE(second->isActiveAndEnabled());
  first->onDisable = nullptr;  // captures locals; teardown disables again
}

TEST_F(LifeCycleTest, ComponentEnabledDuringUpdatesStartsInTheNextFrame) {
  GameObject* late = GameObject::Create("late", nullptr, false);
  late->AddComponent<Recorder>("late");
  auto* trigger = GameObject::Create("trigger")->AddComponent<Recorder>("trigger");
  // Runs in the update phase, when this frame's starts are over. The late component wakes at once
  // but gets no Start, and without a Start no Update or LateUpdate either, until the next frame.
  trigger->onUpdate = [late] { late->SetActive(true); };
  runtime_.Frame();
  EXPECT_EQ(JournalOf("late"), (Steps{"late:Awake", "late:OnEnable"}));
  trigger->onUpdate = nullptr;
  runtime_.Frame();
  EXPECT_EQ(JournalOf("late"),
            (Steps{"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifeCycleTest, ObjectCreatedInStartIsStartedInTheSameStartPhase) {
  auto* maker = GameObject::Create("maker")->AddComponent<Recorder>("maker");
  // The start phase also takes in components added while it runs, so the new object is started and
  // then updated in the same frame as its maker.
  maker->onStart = [] { GameObject::Create("made")->AddComponent<Recorder>("made"); };
  runtime_.Frame();
  EXPECT_EQ(Journal(), (Steps{"maker:Awake", "maker:OnEnable", "maker:Start", "made:Awake",
                              "made:OnEnable", "made:Start", "maker:Update", "made:Update",
                              "maker:LateUpdate", "made:LateUpdate"}));
}

TEST_F(LifeCycleTest, UpdatesRunInCreationOrderWhateverTheHierarchy) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  // The child's component is added before the parent's, and updates must follow that order of
  // adding, not the order of the objects or their place in the tree.
  child->AddComponent<Recorder>("first");
  parent->AddComponent<Recorder>("second");
  GameObject::Create("x")->AddComponent<Recorder>("third");
  // This frame gets the starts out of the way, so that the next one journals updates only.
  runtime_.Frame();
  Journal().clear();
  runtime_.Frame();
  EXPECT_EQ(Journal(), (Steps{"first:Update", "second:Update", "third:Update", "first:LateUpdate",
                              "second:LateUpdate", "third:LateUpdate"}));
}

TEST_F(LifeCycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  GameObject* hidden = GameObject::Create("hidden", nullptr, false);
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Recorder>("go");
  Journal().clear();
  // The object's own flag stays on; the inactive parent alone disables it. Moving it back to the
  // top level therefore enables it again without a SetActive call.
  go->SetParent(hidden);
  EXPECT_EQ(Journal(), (Steps{"go:OnDisable"}));
  go->SetParent(nullptr);
  EXPECT_EQ(Journal(), (Steps{"go:OnDisable", "go:OnEnable"}));
}

TEST_F(LifeCycleTest, SetParentRefusesCycles) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  // Both requests would close a loop, first with the object itself and then with its own child.
  // They are ignored and the old parents stay in place.
  b->SetParent(b);
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

struct Marker : Behaviour {};
struct OtherMarker : Behaviour {};

TEST_F(LifeCycleTest, FindObjectOfTypeSeesOnlyActiveEnabledComponents) {
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  GameObject* off = GameObject::Create("off", nullptr, false);
  off->AddComponent<Marker>();
  auto* disabled = GameObject::Create("disabled")->AddComponent<Marker>();
  // Two ways of being hidden from the search: the marker above sits on an inactive object, and
  // this one is disabled on an active object.
  disabled->set_enabled(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  auto* live = GameObject::Create("live")->AddComponent<Marker>();
  EXPECT_EQ(FindObjectOfType<Marker>(), live);
  EXPECT_EQ(FindObjectOfType<OtherMarker>(), nullptr);
}

// A component that looks itself up while waking finds itself (single-instance pattern).
struct SelfFinder : Behaviour {
  SelfFinder* foundInAwake = nullptr;
  // The search sees only active, enabled components, so finding itself here means that a component
  // already counts as such during its own Awake, before OnEnable.
  void Awake() override { foundInAwake = FindObjectOfType<SelfFinder>(); }
};

TEST_F(LifeCycleTest, ComponentWakingDuringAddFindsItself) {
  auto* s = GameObject::Create("s")->AddComponent<SelfFinder>();
  EXPECT_EQ(s->foundInAwake, s);
}

TEST_F(LifeCycleTest, GetComponentInChildrenSearchesSelfFirstThenDepthFirst) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* a1 = GameObject::Create("a1", a);
  GameObject* b = GameObject::Create("b", root, false);
  auto* inA1 = a1->AddComponent<Marker>();
  auto* inB = b->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), inA1);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{inA1}));
  // Passing true includes inactive objects. The results keep the depth-first order, so a1's marker
  // comes before b's.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{inA1, inB}));
  // Added last, yet found first, because the object itself is searched before its children.
  auto* onRoot = root->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), onRoot);
  // The active check applies to the starting object too: b is inactive, so its own marker is found
  // only when inactive objects are included.
  EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Marker>(true), inB);
  EXPECT_EQ(inB->GetComponent<Marker>(), inB);
}

TEST_F(LifeCycleTest, InstanceIdsAreUniqueAndNamesAreKept) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create();
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  // An object and its transform must not share an id either, so ids can tell objects and
  // components apart.
  EXPECT_NE(a->GetInstanceID(), a->transform().GetInstanceID());
  // The name given when Create gets no argument.
  EXPECT_EQ(b->name(), "GameObject");
  b->set_name("renamed");
  EXPECT_EQ(b->name(), "renamed");
}

}  // namespace
}  // namespace engine
