/*
 * Checks variables that tell listeners about assignments. Every SetValue stores the value, then
 * calls the plain listeners, and calls the change listeners only if the value differs from the old
 * one. Both kinds run last added first and share the owner keys, ids and lifetime tokens used for
 * removal.
 */
#include "engine/assets/variable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Variable, EveryAssignmentCallsPlainListenersOnlyChangesCallChangeListeners) {
  IntVariable coins("coins", 3);
  int plainCalls = 0;
  std::vector<int> changes;
  coins.AddListener([&] { ++plainCalls; });
  coins.AddChangeListener([&](const int& v) { changes.push_back(v); });

  struct Step {
    int assign;
    int plainCallsAfter;
    std::vector<int> changesAfter;
  };
  // The rows run in order on one variable, so each builds on the row before; the first repeats the
  // initial 3.
  const Step steps[] = {
      {3, 1, {}},   // same value: plain only
      {4, 2, {4}},  // change
      {4, 3, {4}},  // same again
      {-1, 4, {4, -1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.assign);
    coins.SetValue(s.assign);
    EXPECT_EQ(coins.Value(), s.assign);
    EXPECT_EQ(plainCalls, s.plainCallsAfter);
    EXPECT_EQ(changes, s.changesAfter);
  }
}

TEST(Variable, DefaultsAndAliases) {
  EXPECT_EQ(BoolVariable("b").Value(), false);
  EXPECT_EQ(IntVariable("i").Value(), 0);
  EXPECT_EQ(FloatVariable("f").Value(), 0.0f);
  EXPECT_EQ(StringVariable("s").Value(), "");
  EXPECT_EQ(StringVariable("s", "backup").Value(), "backup");
}

TEST(Variable, PlainThenChangeEachLastAddedFirstAndChangeGetsTheAssignedValue) {
  StringVariable name("name");
  std::vector<std::string> calls;
  name.AddChangeListener([&](const std::string& v) { calls.push_back("change1:" + v); });
  // Reads the variable itself: the new value must already be stored when listeners run.
  name.AddListener([&] { calls.push_back("plain1:" + name.Value()); });
  name.AddChangeListener([&](const std::string& v) { calls.push_back("change2:" + v); });
  name.AddListener([&] { calls.push_back("plain2:" + name.Value()); });
  name.SetValue("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"plain2:x", "plain1:x", "change2:x", "change1:x"}));
}

TEST(Variable, RemovalAndDuplicateOwnerAndExpiredOwner) {
  BoolVariable flag("flag");
  int owner = 0;
  int plain = 0, change = 0;
  flag.AddListener([&] { ++plain; }, &owner);
  flag.AddListener([&] { plain += 100; }, &owner);  // already present: ignored
  flag.AddChangeListener([&](const bool&) { ++change; }, &owner);
  LifetimeSource source;
  flag.AddListener([&] { plain += 10; }, source.Token());
  flag.SetValue(true);
  // 1 from the owner's listener plus 10 from the token's; the ignored duplicate would have added
  // 100.
  EXPECT_EQ(plain, 11);
  EXPECT_EQ(change, 1);
  source.End();
  flag.SetValue(false);
  // The token has ended, so only the owner's listener adds 1.
  EXPECT_EQ(plain, 12);
  EXPECT_EQ(change, 2);
  // By key, this removes the plain listener and the change listener together.
  flag.RemoveListener(&owner);
  flag.RemoveListener(ListenerId{999});
  flag.SetValue(true);
  EXPECT_EQ(plain, 12);
  EXPECT_EQ(change, 2);
}

TEST(Variable, ListenerAssigningAgainDoesNotRecurseForever) {
  IntVariable v("v");
  std::vector<int> changes;
  v.AddChangeListener([&](const int& x) {
    changes.push_back(x);
    // Assigns from inside its own notification: 1 leads to 2 and 2 to 3, where the condition ends
    // the chain.
    if (x < 3) v.SetValue(x + 1);
  });
  v.SetValue(1);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v.Value(), 3);
}

}  // namespace
}  // namespace engine
