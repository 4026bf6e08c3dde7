/*
 * Exercises FindFaults on small source trees written to a temporary folder, and checks the result
 * through Describe. One test holds includes that must pass; the other two hold one forbidden
 * include per file and compare the exact messages. Faults arrive sorted by path, so the expected
 * indexes follow that order and not the order of the Write calls.
 */
#include "layering.h"

#include <gtest/gtest.h>

#include <fstream>

namespace layering {
namespace {

namespace fs = std::filesystem;

class LayeringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One tree per test: CTest runs the tests of this binary side by side.
    root_ = fs::path(::testing::TempDir()) /
            (std::string("layering_tree_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since stray files would add faults.
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before FindFaults reads it.
    std::ofstream(root_ / file) << text;
  }

  fs::path root_;
};

TEST_F(LayeringTest, AllowedIncludesPass) {
  Write("engine/core/a.h", "#pragma once\n#include <vector>\n#include \"engine/core/b.h\"\n");
  Write("engine/sdl/c.cpp", "#include <SDL.h>\n#include <curl/curl.h>\n#include <gcrypt.h>\n");
  Write("tests/engine/sdl/d.cpp", "#include <SDL2/SDL.h>\n");
  Write("bench/e.cpp", "#include <SDL2/SDL_ttf.h>\n");
  // A screen may include other screens and the game code below it.
  Write("src/screens/f.cpp", "#include \"screens/g.h\"\n#include \"puzzle/h.h\"\n");
  Write("app/i.cpp", "#include \"screens/g.h\"\n");
  Write("src/puzzle/notes.txt", "#include <SDL.h>\n");  // not a source
  EXPECT_EQ(FindFaults(root_), std::vector<Fault>{});
}

TEST_F(LayeringTest, EachFaultIsNamedByFileAndLine) {
  Write("engine/core/a.h", "#pragma once\n\n#include \"puzzle/difficult.h\"\n");
  // The include sits on the second line with blanks around the '#', which checks both the line
  // count and the tolerant parsing.
  Write("src/board/b.cpp", "// x\n  #  include <SDL2/SDL.h>\n");
  Write("src/puzzle/c.h", "#include \"screens/game_screen.h\"\n");
  Write("tools/d.cpp", "#include <openssl/evp.h>\n");
  Write("tests/game/e.cpp", "#include <curl/curl.h>\n");
  Write("tools/f.cpp", "#include <gcrypt.h>\n");
  const std::vector<Fault> faults = FindFaults(root_);
  // An assertion that stops the test here, because the indexing below needs all six elements.
  ASSERT_EQ(faults.size(), 6u);
  EXPECT_EQ(Describe(faults[0]),
            "engine/core/a.h:3: engine/ includes \"puzzle/difficult.h\" from outside engine/");
  EXPECT_EQ(Describe(faults[1]), "src/board/b.cpp:2: platform header <SDL2/SDL.h> outside engine/");
  EXPECT_EQ(Describe(faults[2]),
            "src/puzzle/c.h:1: game code includes the screen data \"screens/game_screen.h\"");
  // Path order puts tests/ before tools/, so this fault comes ahead of tools/d.cpp, though it was
  // written after it.
  EXPECT_EQ(Describe(faults[3]),
            "tests/game/e.cpp:1: platform header <curl/curl.h> outside engine/");
  EXPECT_EQ(Describe(faults[4]), "tools/d.cpp:1: platform header <openssl/evp.h> outside engine/");
  EXPECT_EQ(Describe(faults[5]), "tools/f.cpp:1: platform header <gcrypt.h> outside engine/");
}

TEST_F(LayeringTest, TheLaterGameFoldersAndTheAppAboveThemAreCheckedToo) {
  Write("src/progress/a.cpp", "#include \"src/screens/start_screen.h\"\n");  // named from the root
  // Being under src/screens/ lifts the ban on screens headers but not the one on app headers.
  Write("src/screens/b.cpp", "#include \"app/run_game.h\"\n");
  Write("src/services/c.cpp", "#include <curl/curl.h>\n");
  Write("src/shell/d.cpp", "#include \"screens/start_screen.h\"\n");
  Write("fuzz/e.cpp", "#include <SDL.h>\n");
  const std::vector<Fault> faults = FindFaults(root_);
  ASSERT_EQ(faults.size(), 5u);
  // Written last but reported first, as fuzz/ sorts before src/.
  EXPECT_EQ(Describe(faults[0]), "fuzz/e.cpp:1: platform header <SDL.h> outside engine/");
  EXPECT_EQ(Describe(faults[1]),
            "src/progress/a.cpp:1: game code includes the screen data "
            "\"src/screens/start_screen.h\"");
  EXPECT_EQ(Describe(faults[2]),
            "src/screens/b.cpp:1: game code includes the app's \"app/run_game.h\"");
  EXPECT_EQ(Describe(faults[3]),
            "src/services/c.cpp:1: platform header <curl/curl.h> outside engine/");
  EXPECT_EQ(Describe(faults[4]),
            "src/shell/d.cpp:1: game code includes the screen data \"screens/start_screen.h\"");
}

}  // namespace
}  // namespace layering
