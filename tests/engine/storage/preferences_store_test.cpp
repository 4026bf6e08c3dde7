/*
 * Checks a key and value store that keeps its settings in preferences.json inside a given folder.
 * Setters change values in memory, Save writes them out, and a second store opened on the same
 * folder shows what really reached the disk. Reading is forgiving: a missing file, a damaged file
 * or a value of another type yields the caller's default. LogCapture collects log lines, so that
 * the tests can also check that a problem was reported once.
 */
#include "engine/storage/preferences_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using storage_testing::ReadText;
using storage_testing::TempFolder;
using storage_testing::WriteText;

// Collects log lines while alive.
class LogCapture {
 public:
  // Replaces the global log sink and keeps the one it displaced. The lambda holds `this`, so the
  // object must stay where it is until the destructor puts the old sink back. Lines are copied
  // into strings, as a view need not outlive the call.
  LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink(previous_); }
  std::vector<std::string> lines;

 private:
  Log::Sink previous_;
};

TEST(PreferencesStore, GivesDefaultsWithoutAFile) {
  TempFolder folder;
  PreferencesStore prefs(folder.path());
  EXPECT_EQ(prefs.GetFloat("MusicVolume", 1.0f), 1.0f);
  EXPECT_EQ(prefs.GetInt("timesLaunched"), 0);
  EXPECT_EQ(prefs.GetString("name", "none"), "none");
  EXPECT_FALSE(prefs.HasKey("MusicVolume"));
  EXPECT_TRUE(folder.Names().empty()) << "reading creates nothing";
}

TEST(PreferencesStore, SavedValuesSurviveANewStore) {
  TempFolder folder;
  PreferencesStore prefs(folder.path());
  prefs.SetFloat("MusicVolume", 0.35f);
  // Zero is a real value: it is read back below with a default of 1, so a store that took zero for
  // "not set" would fail.
  prefs.SetFloat("SfxVolume", 0.0f);
  prefs.SetInt("timesLaunched", 12);
  prefs.SetString("name", "Joã");
  EXPECT_EQ(prefs.GetFloat("MusicVolume", 1.0f), 0.35f) << "readable before saving";
  ASSERT_TRUE(prefs.Save());

  PreferencesStore again(folder.path());
  EXPECT_EQ(again.GetFloat("MusicVolume", 1.0f), 0.35f);
  EXPECT_EQ(again.GetFloat("SfxVolume", 1.0f), 0.0f);
  EXPECT_EQ(again.GetInt("timesLaunched"), 12);
  EXPECT_EQ(again.GetString("name"), "Joã");
  // Compares as double. 0.35f widened to double is about 0.34999999404, so the file must hold the
  // short decimal 0.35 and not the widened number.
  EXPECT_EQ(nlohmann::json::parse(ReadText(folder / "preferences.json"))["MusicVolume"], 0.35);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"preferences.json"}));
}

TEST(PreferencesStore, ChangesReachTheDiskOnlyOnSave) {
  TempFolder folder;
  PreferencesStore prefs(folder.path());
  prefs.SetInt("timesLaunched", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("timesLaunched", 2);
  // A fresh store sees what is on disk, which is still 1, while `prefs` already holds 2 in memory.
  EXPECT_EQ(PreferencesStore(folder.path()).GetInt("timesLaunched"), 1);
}

TEST(PreferencesStore, AValueOfAnotherTypeReadsAsTheDefault) {
  TempFolder folder;
  PreferencesStore prefs(folder.path());
  prefs.SetString("text", "0.5");
  prefs.SetFloat("fraction", 0.5f);
  prefs.SetInt("whole", 3);
  // The text "0.5" is not parsed into a number, and below a stored 0.5 is not cut to 0 when an int
  // is asked for.
  EXPECT_EQ(prefs.GetFloat("text", 1.0f), 1.0f);
  EXPECT_EQ(prefs.GetInt("fraction", 7), 7);
  EXPECT_EQ(prefs.GetString("whole", "d"), "d");
  EXPECT_EQ(prefs.GetFloat("whole", 1.0f), 3.0f) << "a whole number is a float too";

  WriteText(folder / "preferences.json", R"({"big": 5000000000, "huge": 1e300})");
  PreferencesStore hand(folder.path());
  // 5000000000 is above the int maximum of 2147483647. Wrapped to 32 bits it would read as
  // 705032704, so the default is given instead.
  EXPECT_EQ(hand.GetInt("big", -1), -1);
  // 1e300 is a valid double but far beyond the float range, and converting it must not hand the
  // caller infinity.
  EXPECT_EQ(hand.GetFloat("huge", -1.0f), -1.0f);
}

TEST(PreferencesStore, DeleteKeyAndNonFiniteFloatsRemoveTheValue) {
  TempFolder folder;
  PreferencesStore prefs(folder.path());
  prefs.SetInt("a", 1);
  prefs.DeleteKey("a");
  prefs.DeleteKey("never there");
  EXPECT_FALSE(prefs.HasKey("a"));
  prefs.SetFloat("v", 0.5f);
  // JSON has no way to write NaN, so setting it removes the key, including the 0.5 stored just
  // before.
  prefs.SetFloat("v", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(prefs.HasKey("v"));
  ASSERT_TRUE(prefs.Save());
  // With both keys gone the file is still written, as an empty object and a newline.
  EXPECT_EQ(ReadText(folder / "preferences.json"), "{}\n");
}

TEST(PreferencesStore, AnUnreadableFileReadsAsDefaultsAndIsLogged) {
  struct Case {
    const char* name;
    const char* contents;  // null: a folder stands where the file should be
  };
  const Case cases[] = {
      {"truncated", R"({"MusicVolume": 0.)"}, {"not an object", "[0.5]"}, {"empty", ""},
      {"not text", "\xff\xfe\x00"},           {"a folder", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.contents) {
      WriteText(folder / "preferences.json", c.contents);
    } else {
      std::filesystem::create_directory(folder / "preferences.json");
    }
    // Capture starts before the store is opened, so a complaint made while opening counts as well
    // as one made while reading.
    LogCapture log;
    PreferencesStore prefs(folder.path());
    EXPECT_EQ(prefs.GetFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_FALSE(prefs.HasKey("MusicVolume"));
    // Two reads have happened by now, yet one line is expected: the problem is not logged again
    // for each access.
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST(PreferencesStore, AFifoInPlaceOfTheFileReadsAsDefaultsWithoutBlocking) {
  TempFolder folder;
  // A plain open of a FIFO for reading would wait for a writer that never comes, so the store has
  // to notice the file type first.
  ASSERT_EQ(::mkfifo((folder / "preferences.json").c_str(), 0600), 0);
  LogCapture log;
  PreferencesStore prefs(folder.path());
  EXPECT_EQ(prefs.GetFloat("MusicVolume", 1.0f), 1.0f);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("not a regular file"), std::string::npos) << log.lines[0];
}

TEST(PreferencesStore, OpeningRemovesWhatInterruptedSavesLeftBehind) {
  TempFolder folder;
  WriteText(folder / "preferences.json", R"({"SfxVolume": 0.25})");
  WriteText(folder / ".preferences.json.tmp.q1W2e3", "half a save");
  // Opening alone does the clean-up, before any value is read or saved.
  PreferencesStore prefs(folder.path());
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"preferences.json"}));
  EXPECT_EQ(prefs.GetFloat("SfxVolume", 1.0f), 0.25f);
}

TEST(PreferencesStore, AFailedSaveIsReportedAndLogged) {
  TempFolder folder;
  WriteText(folder / "file", "in the way");
  // The parent of this folder is a regular file, so the folder cannot be created. Opening the
  // store and setting a value still work; the trouble shows up at Save.
  PreferencesStore prefs(folder / "file" / "below");
  prefs.SetInt("a", 1);
  LogCapture log;
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(log.lines.size(), 1u);

  PreferencesStore badText(folder.path());
  // 0xc3 starts a two-byte UTF-8 character whose second byte is missing. The setter accepts it,
  // and Save then returns false without creating a file.
  badText.SetString("s", "\xc3");
  EXPECT_FALSE(badText.Save());
  EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json"));
}

}  // namespace
}  // namespace engine
