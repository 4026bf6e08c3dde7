/*
 * Tests the text form of puzzle sets in both directions and their storage in files. Most tests
 * start from SampleSet and compare the result through ExpectSameSet, while a table of broken texts
 * checks that the parser refuses each of them. Failures of parsing, reading and writing must all
 * surface as PuzzleFileError, the one type that VerifyFolder catches for a set.
 */
#include "puzzle_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace puzzlegen {
namespace {

// The three numbers that close each puzzle are indices into its pieces: first attacker, first
// target and last piece. In the first puzzle 2, 0, 2 means that the rook takes the bishop on (1,0)
// and is the last to remain.
PuzzleSet SampleSet() {
  PuzzleSet set{Difficulty::Intermediate, {}};
  set.puzzles.push_back(
      {"0b9d2f6e-1c3a-4e5f-8a7b-9c0d1e2f3a4b",
       {{PieceType::Bishop, {1, 0}}, {PieceType::Bishop, {2, 0}}, {PieceType::Rook, {1, 1}}},
       2,
       0,
       2});
  set.puzzles.push_back({"9d8c7b6a-5f4e-4d3c-b2a1-0f9e8d7c6b5a",
                         {{PieceType::Queen, {3, 3}}, {PieceType::King, {0, 0}}},
                         1,
                         0,
                         1});
  return set;
}

void ExpectSameSet(const PuzzleSet& a, const PuzzleSet& b) {
  EXPECT_EQ(a.difficulty, b.difficulty);
  // A fatal check, because the loop indexes both lists by the size of the first. It leaves only
  // this helper, and the calling test goes on.
  ASSERT_EQ(a.puzzles.size(), b.puzzles.size());
  for (std::size_t i = 0; i < a.puzzles.size(); ++i) {
    EXPECT_EQ(a.puzzles[i].guid, b.puzzles[i].guid);
    EXPECT_EQ(a.puzzles[i].pieces, b.puzzles[i].pieces);
    EXPECT_EQ(a.puzzles[i].firstAttacker, b.puzzles[i].firstAttacker);
    EXPECT_EQ(a.puzzles[i].firstTarget, b.puzzles[i].firstTarget);
    EXPECT_EQ(a.puzzles[i].lastPiece, b.puzzles[i].lastPiece);
  }
}

TEST(PuzzleFileTest, TextRoundTripKeepsEverything) {
  const PuzzleSet set = SampleSet();
  const std::string text = FormatPuzzleSet(set);
  ExpectSameSet(ParsePuzzleSet(text), set);
  // Comparing the text as well catches differences in fields that ExpectSameSet does not look at.
  EXPECT_EQ(FormatPuzzleSet(ParsePuzzleSet(text)), text);
}

TEST(PuzzleFileTest, WritesTheDocumentedShape) {
  const std::string text = FormatPuzzleSet(SampleSet());
  EXPECT_NE(text.find("\"difficulty\": \"Intermediate\""), std::string::npos);
  // Indices are written as letters, so the third piece, index 2, becomes "c". The fragments
  // include their spaces, so a change of formatting alone fails this test too.
  EXPECT_NE(text.find("{\"id\": \"c\", \"type\": \"Rook\", \"cell\": [1, 1]}"), std::string::npos);
  EXPECT_NE(text.find("\"firstMove\": [\"c\", \"a\"]"), std::string::npos);
  EXPECT_NE(text.find("\"lastPiece\": \"c\""), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

TEST(PuzzleFileTest, EmptySetRoundTrips) {
  // An empty list must still be written out, since the parser refuses a set whose puzzles are
  // missing.
  const PuzzleSet empty{Difficulty::Expert, {}};
  ExpectSameSet(ParsePuzzleSet(FormatPuzzleSet(empty)), empty);
}

TEST(PuzzleFileTest, FileRoundTripReplacesTheOldFile) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "puzzle_file_round_trip.json";
  // A different set goes in first, so reading back the sample proves that the second write
  // replaced it.
  WritePuzzleSet(file, PuzzleSet{Difficulty::Easy, {}});
  WritePuzzleSet(file, SampleSet());
  ExpectSameSet(ReadPuzzleSet(file), SampleSet());
  // No temporary file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  std::filesystem::remove(file);
}

TEST(PuzzleFileTest, ReadingAMissingFileFails) {
  EXPECT_THROW(ReadPuzzleSet(std::filesystem::path(::testing::TempDir()) / "no_such_set.json"),
               PuzzleFileError);
}

TEST(PuzzleFileTest, WritingIntoAMissingFolderFails) {
  // Writing must not create the parent folder; it has to report the failure instead.
  const auto file = std::filesystem::path(::testing::TempDir()) / "no_such_folder" / "easy.json";
  EXPECT_THROW(WritePuzzleSet(file, SampleSet()), PuzzleFileError);
}

TEST(PuzzleFileTest, RejectsMalformedText) {
  const std::string piece = R"({"id": "a", "type": "Rook", "cell": [0, 0]})";
  // Wraps the given pieces and hints in the rest of a set, so that each case spells out only the
  // part it varies.
  auto puzzle = [](const std::string& pieces, const std::string& rest) {
    return R"({"difficulty": "Easy", "puzzles": [{"guid": "g", "pieces": [)" + pieces + "], " +
           rest + "}]}";
  };
  const std::string hints = R"("firstMove": ["a", "a"], "lastPiece": "a")";
  // The cases move from broken JSON through wrong set fields to single faulty values. Order
  // matters for ids: the first piece has to be "a", so a lone "b" is refused. A hint must name a
  // listed piece, and "z" does not exist in a puzzle of one.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{"},
      {"not an object", "[]"},
      {"unknown difficulty", R"({"difficulty": "Hard", "puzzles": []})"},
      {"missing puzzles", R"({"difficulty": "Easy"})"},
      {"unknown set field", R"({"difficulty": "Easy", "puzzles": [], "extra": 1})"},
      {"unknown piece type", puzzle(R"({"id": "a", "type": "Dragon", "cell": [0, 0]})", hints)},
      {"ids out of order", puzzle(R"({"id": "b", "type": "Rook", "cell": [0, 0]})", hints)},
      {"cell off the board", puzzle(R"({"id": "a", "type": "Rook", "cell": [4, 0]})", hints)},
      {"negative cell", puzzle(R"({"id": "a", "type": "Rook", "cell": [0, -1]})", hints)},
      {"cell with one number", puzzle(R"({"id": "a", "type": "Rook", "cell": [0]})", hints)},
      {"fractional cell", puzzle(R"({"id": "a", "type": "Rook", "cell": [0.5, 0]})", hints)},
      {"hint names no piece", puzzle(piece, R"("firstMove": ["a", "z"], "lastPiece": "a")")},
      {"first move of one id", puzzle(piece, R"("firstMove": ["a"], "lastPiece": "a")")},
      {"missing last piece", puzzle(piece, R"("firstMove": ["a", "a"])")},
      {"guid not a string",
       R"({"difficulty": "Easy", "puzzles": [{"guid": 5, "pieces": [], "firstMove": ["a", "a"], "lastPiece": "a"}]})"},
  };
  for (const auto& [name, text] : cases) {
    // The name tells which text was wrongly accepted, and the loop carries on with the remaining
    // ones.
    EXPECT_THROW(ParsePuzzleSet(text), PuzzleFileError) << name;
  }
}

}  // namespace
}  // namespace puzzlegen
