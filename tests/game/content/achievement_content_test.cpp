/*
 * Checks the shipped achievements file and the parser for its format. The first test reads the
 * real content and looks up its texts in three languages' string tables. The others feed
 * ParseAchievements short JSON strings and check the fields, the limit on the count and the error
 * messages.
 */
#include "progress/achievement_content.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/localization/string_tables.h"
#include "puzzle/content_error.h"

namespace lastpiece {
namespace {

const std::filesystem::path kContent = LP_CONTENT_DIR;

TEST(AchievementContent, ShipsAtLeastADozenWithTextsInEveryLanguage) {
  const std::vector<AchievementDefinition> all = ReadAchievements(kContent / "achievements.json");
  EXPECT_GE(all.size(), 12u);
  std::set<std::string> counters;
  for (const AchievementDefinition& a : all) counters.insert(a.counter);
  // Progress over the sets, hints, time, coins and play time.
  for (const char* counter :
       {"totalPuzzlesSolvedEasy", "totalPuzzlesSolvedIntermediate", "totalPuzzlesSolvedAdvanced",
        "totalPuzzlesSolvedExpert", "totalOfPuzzlesSolvedWithoutHints",
        "totalPuzzlesSolvedWithinTimeLimit", "totalCoinsEarned", "totalPlaytimeMinutes"}) {
    // A set holds a value once at most, so 1 means present, however many achievements share the
    // counter.
    EXPECT_EQ(counters.count(counter), 1u) << counter;
  }
  for (const char* locale : {"en", "pt", "es"}) {
    const auto tables =
        engine::StringTables::Load(kContent / "strings" / (std::string(locale) + ".json"), locale);
    for (const AchievementDefinition& a : all) {
      for (const std::string& key : {a.titleKey, a.descriptionKey}) {
        const std::string* text = tables.Find(kAchievementsTable, key);
        // ASSERT ends the test on a missing text, since the next line reads through the pointer.
        ASSERT_NE(text, nullptr) << locale << " " << key;
        EXPECT_FALSE(text->empty()) << locale << " " << key;
      }
    }
    // The loop above takes its keys from the definitions; these two are looked up by fixed names.
    for (const char* key : {"PageTitle", "Claim"}) {
      EXPECT_NE(tables.Find(kAchievementsTable, key), nullptr) << locale << " " << key;
    }
  }
}

TEST(AchievementContent, ReadsEveryFieldWithItsDefaults) {
  // The first entry leaves out progression and gets true. The second sets it to false, which lets
  // it leave out counter and goal without being refused; its goal then reads 0.
  const auto read = ParseAchievements(R"({"achievements": [
      {"key": "k", "serviceId": "s", "title": "T", "description": "D", "counter": "c",
       "goal": 5, "suffix": "m"},
      {"key": "o", "serviceId": "t", "title": "T", "description": "D", "progression": false}]})",
                                      "test");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].key, "k");
  EXPECT_EQ(read[0].serviceId, "s");
  EXPECT_EQ(read[0].titleKey, "T");
  EXPECT_EQ(read[0].descriptionKey, "D");
  EXPECT_TRUE(read[0].progression);
  EXPECT_EQ(read[0].counter, "c");
  EXPECT_EQ(read[0].goal, 5);
  EXPECT_EQ(read[0].suffix, "m");
  EXPECT_FALSE(read[1].progression);
  EXPECT_EQ(read[1].goal, 0);
  EXPECT_EQ(read[1].suffix, "");
}

// A file of `count` achievements, each with a key and a service id of its own.
std::string Many(std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // With progression false an entry needs neither counter nor goal. The index keeps keys apart
    // (k0, k1 and so on), as a repeat would be refused. The comma goes in front of each entry but
    // the first, because JSON allows none after the last.
    list += (i == 0 ? "" : ", ") + std::string(R"({"key": "k)") + n + R"(", "serviceId": "s)" + n +
            R"(", "title": "T", "description": "D", "progression": false})";
  }
  return R"({"achievements": [)" + list + "]}";
}

TEST(AchievementContent, TakesAsManyAsAllowed) {
  // The limit itself is still allowed: 100 entries pass here, and 101 are refused in the next
  // test.
  EXPECT_EQ(ParseAchievements(Many(kMaxAchievements), "achievements.json").size(),
            kMaxAchievements);
}

TEST(AchievementContent, RefusesFaultyDefinitionsNamingTheFault) {
  // Valid fields shared by most cases, so that the fault under test is the one left to find. The
  // key and goal are absent for a case to add, spoil or leave out. Two entries built from it share
  // their service id as well as their key.
  const std::string good = R"("serviceId": "s", "title": "T", "description": "D", "counter": "c")";
  const struct {
    std::string json;
    // A piece of the expected message, so the wording around it is free to change.
    std::string fault;
  } cases[] = {
      {R"({"list": []})", "no \"achievements\""},
      {R"({"achievements": {}})", "achievements is not a list"},
      {R"({"achievements": [{"key": "", )" + good + R"(, "goal": 1}]})", "key is empty"},
      {R"({"achievements": [{"key": "k", )" + good + R"(}]})", "has no \"goal\""},
      {R"({"achievements": [{"key": "k", )" + good + R"(, "goal": 0}]})", "goal is not"},
      {R"({"achievements": [{"key": "k", )" + good + R"(, "goal": 2.5}]})", "goal is not"},
      {R"({"achievements": [{"key": "k", )" + good + R"(, "goal": 1, "progression": 1}]})",
       "progression is not true or false"},
      {R"({"achievements": [{"key": "k", )" + good + R"(, "goal": 1}, {"key": "k", )" + good +
           R"(, "goal": 1}]})",
       "repeats an earlier one"},
      {R"({"achievements": [{"key": "k", "serviceId": "s", "title": "T", "description": "D",
           "goal": 1}]})",
       "has no \"counter\""},
      {Many(kMaxAchievements + 1), "101 achievements, more than the 100 allowed"},
  };
  for (const auto& c : cases) {
    // Cut to 200 characters because the case with 101 entries is far longer.
    SCOPED_TRACE(c.json.substr(0, 200));
    try {
      ParseAchievements(c.json, "achievements.json");
      // Reached when nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
      // The message must also carry the source name passed to the parser, so that a reader knows
      // which file to correct.
      EXPECT_NE(std::string(e.what()).find("achievements.json"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace lastpiece
