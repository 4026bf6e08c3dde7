/*
 * Checks the shipped puzzle sets in two ways: as parsed definitions, for form, piece counts and
 * duplicates, and as live layouts on a real board, where a capture search must confirm the hints.
 * The fixture builds the board and the shared runtime sets; CheckLayout instantiates a layout,
 * plays it through CaptureSearch and destroys it again, so layouts follow one another on the same
 * board. Small handmade layouts with known faults then show that CheckLayout reports what it
 * should.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/add_to_runtime_set.h"
#include "board/board_controller.h"
#include "board/board_runtime_set.h"
#include "board/chess_piece.h"
#include "board/chess_piece_runtime_set.h"
#include "capture_search.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/headless/headless_runtime.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/puzzle_so.h"
#include "puzzle/tuning.h"

namespace lastpiece {
namespace {

const std::filesystem::path kContent = LP_CONTENT_DIR;

// 32 lowercase hex digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
bool IsGuidForm(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The groups end at 8, 8+1+4 = 13, 18 and 23; 32 digits and 4 hyphens make the 36 characters.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = s[i];
    if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A board and the shared assets that layouts are wired to.
class ShippedPuzzles : public ::testing::Test {
 protected:
  void SetUp() override {
    tileSize.SetValue(LoadTuning(kContent / "tuning.json").tileSize);
    // Created inactive and switched on after both components have their runtime sets, so that they
    // do not start up with null links.
    engine::GameObject* go = engine::GameObject::Create("Board", nullptr, false);
    board = go->AddComponent<BoardController>();
    board->_chessPieceRuntimeSet = &pieces;
    go->AddComponent<AddBoardToRuntimeSet>()->_boardRuntimeSet = &boards;
    go->SetActive(true);
    runtime.Frame();
  }
  // Runs before the fixture's members are destroyed, so the engine lets go of its objects while
  // the variables and sets they point to still exist.
  void TearDown() override { engine::Engine::Current().Reset(); }

  LayoutOptions Options() {
    LayoutOptions options;
    options.tileSize = tileSize.Value();
    // These point into the fixture, so layouts made with the options must not be used after the
    // test.
    options.links = {&tileSize, &boards, &pieces};
    return options;
  }

  // Everything wrong with one layout: hints, first move, solvability.
  std::vector<std::string> CheckLayout(const engine::Template& layout) {
    std::vector<std::string> faults;
    engine::GameObject* root = engine::Instantiate(layout);
    // The pieces have just been created, so the board has to take them in before the search asks
    // for moves.
    board->UpdateBoardStatus();
    Puzzle* puzzle = root->GetComponent<Puzzle>();
    ChessPiece* start = puzzle ? puzzle->_firstMoveStartPiece : nullptr;
    ChessPiece* end = puzzle ? puzzle->_fisrtMoveEndPiece : nullptr;
    ChessPiece* last = puzzle ? puzzle->_lastPiece : nullptr;
    if (!start || !end || !last) {
      faults.push_back("hint pieces missing");
    } else {
      CaptureSearch search(*board, pieces, tileSize.Value());
      // Any last piece will do here. This is independent of the first move check below, so one
      // layout can earn both faults.
      if (!search.SolvableEndingWith(nullptr)) faults.push_back("not solvable");
      if (!search.CanCapture(*start, *end)) {
        faults.push_back("first move is not a legal capture");
      } else {
        const engine::Vec2 cell = end->GetCurrentBoardPosition();
        // Plays the hinted capture for real, so the next search starts from the position after it.
        // That search clears the dead positions of the one above before it looks for this
        // particular last piece.
        search.Make({start, static_cast<int>(cell.x), static_cast<int>(cell.y)});
        if (!search.SolvableEndingWith(last)) {
          faults.push_back("no solution starts with the first move and ends on the last piece");
        }
        // Pairs with the Make above and puts the captured piece back before the layout is
        // destroyed.
        search.TakeBack();
      }
    }
    // Immediate, because the next layout shares the runtime set and its search would otherwise
    // meet these pieces.
    engine::DestroyImmediate(root);
    return faults;
  }

  // The 1 is a placeholder that SetUp replaces with the tile size from tuning.json.
  engine::FloatVariable tileSize{"TileSize", 1};
  BoardRuntimeSet boards;
  ChessPieceRuntimeSet pieces;
  engine::AssetRegistry registry;
  engine::HeadlessRuntime runtime;
  BoardController* board = nullptr;
};

struct SetRule {
  Difficult difficulty;
  // Both ends are allowed, so neighbouring sets may share a count: six pieces fit Intermediate and
  // Advanced.
  std::size_t minPieces, maxPieces;
};
constexpr SetRule kSetRules[] = {
    {Difficult::Easy, 3, 4},
    {Difficult::Intermediate, 5, 6},
    {Difficult::Advanced, 6, 8},
    {Difficult::Expert, 8, 10},
};

// One chess set's worth of pieces at most.
const std::map<ChessPieceType, int> kMaxOfType = {
    {ChessPieceType::King, 1},   {ChessPieceType::Queen, 1},  {ChessPieceType::Rook, 2},
    {ChessPieceType::Bishop, 2}, {ChessPieceType::Knight, 2}, {ChessPieceType::Pawn, 2},
};

TEST_F(ShippedPuzzles, EverySetHoldsFortyWellFormedDistinctPuzzles) {
  // Declared outside the loop, so a guid or position may not recur in another set either.
  std::set<std::string> guids;
  std::map<std::string, std::string> positions;  // position -> first puzzle holding it
  for (const SetRule& rule : kSetRules) {
    const PuzzleSetDefinition set = ReadPuzzleSet(PuzzleSetFile(kContent, rule.difficulty));
    const std::string setName(DifficultName(rule.difficulty));
    SCOPED_TRACE(setName);
    EXPECT_EQ(set.difficulty, rule.difficulty);
    EXPECT_EQ(set.puzzles.size(), 40u);
    for (std::size_t i = 0; i < set.puzzles.size(); ++i) {
      const PuzzleDefinition& p = set.puzzles[i];
      const std::string label = setName + " #" + std::to_string(i) + " " + p.guid;
      EXPECT_EQ(p.guid.size(), 36u) << label;
      EXPECT_TRUE(IsGuidForm(p.guid)) << label;
      EXPECT_TRUE(guids.insert(p.guid).second) << label << ": guid repeated";
      EXPECT_GE(p.pieces.size(), rule.minPieces) << label;
      EXPECT_LE(p.pieces.size(), rule.maxPieces) << label;
      std::map<ChessPieceType, int> ofType;
      std::set<std::string> cells;
      for (const PieceDefinition& piece : p.pieces) {
        ++ofType[piece.type];
        // Type number, then cell: a rook on (2,0) gives the rook's number followed by "@2,0". The
        // set sorts these, so two puzzles that list the same pieces in a different order still
        // give the same position string.
        cells.insert(std::to_string(static_cast<int>(piece.type)) + "@" + std::to_string(piece.x) +
                     "," + std::to_string(piece.y));
      }
      for (const auto& [type, count] : ofType) {
        EXPECT_LE(count, kMaxOfType.at(type)) << label << ": type " << static_cast<int>(type);
      }
      std::string position;
      for (const std::string& c : cells) position += c + ";";
      // emplace leaves an existing entry alone, so on a repeat it->second is the label of the
      // earlier puzzle.
      const auto [it, fresh] = positions.emplace(position, label);
      EXPECT_TRUE(fresh) << label << ": same position as " << it->second;
    }
  }
}

TEST_F(ShippedPuzzles, EveryPuzzleIsSolvedByItsOwnHints) {
  const std::array<LevelsSO*, 4> sets = LoadPuzzleSets(registry, kContent, Options());
  for (LevelsSO* levels : sets) {
    ASSERT_NE(levels, nullptr);
    SCOPED_TRACE(levels->name());
    EXPECT_EQ(levels->puzzles.size(), 40u);
    for (PuzzleSO* puzzle : levels->puzzles) {
      ASSERT_TRUE(puzzle && puzzle->puzzle);
      const std::vector<std::string> faults = CheckLayout(*puzzle->puzzle);
      EXPECT_TRUE(faults.empty()) << puzzle->name() << " " << puzzle->guid << ": "
                                  << ::testing::PrintToString(faults);
      // A leftover piece would join the captures of the next layout and falsify its result.
      EXPECT_EQ(pieces.Count(), 0) << "layout left pieces on the board";
    }
  }
}

// The check itself must see faults, or a passing run above means nothing.
TEST(GuidForm, AcceptsOnlyTheLowercaseThirtySixCharacterForm) {
  EXPECT_TRUE(IsGuidForm("9932c45f-c08e-4ab5-b9fe-7ea68a2920f0"));
  EXPECT_FALSE(IsGuidForm("9932C45F-C08E-4AB5-B9FE-7EA68A2920F0"));
  // Without hyphens the length is 32, so the size check refuses it; the next one is a digit short
  // at 35.
  EXPECT_FALSE(IsGuidForm("9932c45fc08e4ab5b9fe7ea68a2920f0"));
  EXPECT_FALSE(IsGuidForm("9932c45f-c08e-4ab5-b9fe-7ea68a2920f"));
  // The length is right, but an underscore stands at index 23, where a hyphen is due.
  EXPECT_FALSE(IsGuidForm("9932c45f-c08e-4ab5-b9fe_7ea68a2920f0"));
  EXPECT_FALSE(IsGuidForm("9932c45g-c08e-4ab5-b9fe-7ea68a2920f0"));
}

TEST_F(ShippedPuzzles, CheckFindsBrokenLayouts) {
  struct Case {
    const char* label;
    const char* json;
    std::vector<std::string> faults;
  };
  // In the first case the rook takes the knight on (2,0), then the pawn on (3,0), and is left as
  // hinted. The two kings are too far apart to capture, which gives both faults. In the pawn case
  // the king can take the pawn, so the layout is solvable and only the first move is at fault.
  const Case cases[] = {
      {"solvable as hinted",
       R"({"guid":"00000000-0000-4000-8000-000000000001","pieces":[
          {"id":"r","type":"Rook","cell":[0,0]},{"id":"n","type":"Knight","cell":[2,0]},
          {"id":"p","type":"Pawn","cell":[3,0]}],"firstMove":["r","n"],"lastPiece":"r"})",
       {}},
      {"no capture at all",
       R"({"guid":"00000000-0000-4000-8000-000000000002","pieces":[
          {"id":"a","type":"King","cell":[0,0]},{"id":"b","type":"King","cell":[3,3]}],
          "firstMove":["a","b"],"lastPiece":"a"})",
       {"not solvable", "first move is not a legal capture"}},
      {"pawn cannot take downward",
       R"({"guid":"00000000-0000-4000-8000-000000000003","pieces":[
          {"id":"p","type":"Pawn","cell":[1,1]},{"id":"k","type":"King","cell":[2,2]}],
          "firstMove":["p","k"],"lastPiece":"p"})",
       {"first move is not a legal capture"}},
      {"wrong last piece",
       R"({"guid":"00000000-0000-4000-8000-000000000004","pieces":[
          {"id":"r","type":"Rook","cell":[0,0]},{"id":"n","type":"Knight","cell":[2,0]},
          {"id":"p","type":"Pawn","cell":[3,0]}],"firstMove":["r","n"],"lastPiece":"p"})",
       {"no solution starts with the first move and ends on the last piece"}},
      {"first move leads nowhere",
       R"({"guid":"00000000-0000-4000-8000-000000000005","pieces":[
          {"id":"b","type":"Bishop","cell":[0,0]},{"id":"k","type":"King","cell":[1,1]},
          {"id":"r","type":"Rook","cell":[1,3]}],"firstMove":["b","k"],"lastPiece":"b"})",
       {"no solution starts with the first move and ends on the last piece"}},
  };
  int number = 1;
  // With the pawn as last piece, the rook on (2,0) faces a pawn straight beside it that cannot
  // take sideways, so only the rook can remain. In the last case the bishop lands on (1,1) and
  // cannot take the rook on (1,3) along the column; the rook can take the bishop, so the wrong
  // piece is left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Labelled Easy although some cases have two pieces; the limits in kSetRules are applied by
    // the test of the shipped sets, not here.
    const std::string json = std::string(R"({"difficulty":"Easy","puzzles":[)") + c.json + "]}";
    const PuzzleSetDefinition set = ParsePuzzleSet(json, c.label);
    ASSERT_EQ(set.puzzles.size(), 1u);
    auto layout = MakePuzzleTemplate(set.puzzles[0], number++, nullptr, Options());
    // Compares the whole list, so an extra fault or a different order fails as well.
    EXPECT_EQ(CheckLayout(*layout), c.faults);
  }
}

}  // namespace
}  // namespace lastpiece
