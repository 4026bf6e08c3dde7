/*
 * Feeds one table of content readers the same inputs: the shipped file, a number too large for a
 * double, a directory and a FIFO. ErrorOf turns a reader's exception into text and checks on the
 * way that the text holds the path, so the tests just search for the phrase they expect. The FIFO
 * test adds a helper thread that frees a stuck reader, so that waiting shows up as a failed
 * expectation and not as a hung run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "../puzzle/test_folder.h"
#include "audio/sound_content.h"
#include "engine/assets/asset_registry.h"
#include "engine/localization/string_tables.h"
#include "progress/achievement_content.h"
#include "progress/save_configuration.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/theme_content.h"
#include "puzzle/tuning.h"
#include "services/probe_settings.h"
#include "shell/link_settings.h"
#include "shell/locale_library_content.h"
#include "shell/quote_list.h"

namespace lastpiece {
namespace {

namespace fs = std::filesystem;

// Every reader of a shipped content file, with the file it reads.
struct Reader {
  const char* name;
  const char* shipped;  // below the content folder
  std::function<void(const fs::path&)> read;
};

// online.json is listed twice because two readers load it, and both must refuse a bad copy.
const Reader kReaders[] = {
    {"tuning", "tuning.json", [](const fs::path& f) { LoadTuning(f); }},
    {"themes", "themes.json", [](const fs::path& f) { ReadThemes(f); }},
    {"puzzle set", "puzzles/easy.json", [](const fs::path& f) { ReadPuzzleSet(f); }},
    {"sounds", "sounds.json", [](const fs::path& f) { ReadSoundCatalogue(f); }},
    {"locales", "locales.json", [](const fs::path& f) { engine::LoadLocaleList(f); }},
    {"string table", "strings/en.json",
     [](const fs::path& f) { engine::StringTables::Load(f, "en"); }},
    {"achievements", "achievements.json", [](const fs::path& f) { ReadAchievements(f); }},
    {"locale library", "locale_library.json",
     [](const fs::path& f) {
       // The registry lives for this one call; the tests ask only whether loading throws.
       engine::AssetRegistry registry;
       LoadLocaleLibrary(registry, f);
     }},
    {"quotes", "quotes.json", [](const fs::path& f) { LoadQuoteList(f); }},
    {"connectivity probe", "online.json", [](const fs::path& f) { LoadProbeSettings(f); }},
    {"links", "online.json", [](const fs::path& f) { LoadLinkSettings(f); }},
    {"save settings", "save.json", [](const fs::path& f) { ReadSaveConfiguration(f); }},
};

std::string Shipped(const Reader& reader) {
  std::ifstream in(fs::path(LP_CONTENT_DIR) / reader.shipped, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The reader's message, which must name the file; empty when it accepted the file.
std::string ErrorOf(const Reader& reader, const fs::path& file) {
  // Other exception types are not caught here, so a reader that throws one fails the test instead
  // of passing as a refusal.
  try {
    reader.read(file);
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    // EXPECT and not ASSERT, since the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    return message;
  }
  return {};
}

TEST(BadContentFiles, ShippedFilesAreAccepted) {
  for (const Reader& reader : kReaders) {
    EXPECT_EQ(ErrorOf(reader, fs::path(LP_CONTENT_DIR) / reader.shipped), "") << reader.name;
  }
}

TEST(BadContentFiles, NumberBeyondADoubleIsMalformedJsonNamingTheFile) {
  testing::TestFolder folder;
  for (const Reader& reader : kReaders) {
    for (const char* number : {"1e309", "-1e400"}) {
      SCOPED_TRACE(std::string(reader.name) + " " + number);
      std::string text = Shipped(reader);
      // Lands inside the first object, whether the top level is an object or an array: {"a": 1}
      // becomes {"huge": 1e309, "a": 1}. The largest double is about 1.8e308, so neither number
      // fits.
      text.insert(text.find('{') + 1, std::string("\"huge\": ") + number + ", ");
      const fs::path file = folder.path() / "huge.json";
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the reader opens it.
      std::ofstream(file, std::ios::binary) << text;
      EXPECT_NE(ErrorOf(reader, file).find("malformed JSON"), std::string::npos);
    }
  }
}

TEST(BadContentFiles, DirectoryInPlaceOfTheFileIsNamedAsOne) {
  testing::TestFolder folder;
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    EXPECT_NE(ErrorOf(reader, folder.path()).find("is a directory"), std::string::npos);
  }
}

// Writes to the FIFO after a while, releasing a reader that blocked on it; nothing happens
// when the reader never opened it.
class FifoRelease {
 public:
  explicit FifoRelease(const fs::path& fifo)
      : thread_([this, fifo] {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
          while (!done_) {
            if (std::chrono::steady_clock::now() >= until) {
              // With O_NONBLOCK this open fails when nobody holds the read end. When it succeeds,
              // a reader blocked in open goes on, and the close gives it end of file; no byte is
              // written. The loop then keeps trying, so a reader that opens the FIFO again is
              // freed too.
              const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) {
                released_ = true;
                ::close(fd);
              }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
        }) {}
  ~FifoRelease() {
    // Must come before the join, or the loop would never end; the thread sees it after a sleep of
    // about 10 ms.
    done_ = true;
    thread_.join();
  }
  bool released() const { return released_; }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> released_{false};
  // Declared after the flags because the thread starts in the initialiser list and uses them at
  // once.
  std::thread thread_;
};

TEST(BadContentFiles, FifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
  testing::TestFolder folder;
  const fs::path fifo = folder.path() / "content.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    FifoRelease release(fifo);
    EXPECT_NE(ErrorOf(reader, fifo).find("is not a regular file"), std::string::npos);
    // Read while the helper still runs; a reader that refuses the FIFO within the two seconds
    // leaves this false.
    EXPECT_FALSE(release.released()) << "the reader waited on the FIFO";
  }
}

}  // namespace
}  // namespace lastpiece
