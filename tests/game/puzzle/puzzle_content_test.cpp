/*
 * Covers the way from puzzle JSON to playing objects: parsing a set, building a layout template
 * from one puzzle, and loading the four difficulty sets into the asset registry. One valid puzzle
 * text serves as the base, and faulty input is made from it by small replacements, so a refusal
 * can be traced to a single broken rule. The layout tests instantiate templates in a headless
 * runtime and watch the runtime set of pieces, which pieces join when enabled and leave when
 * disabled. The loading tests build on that fixture and add a content folder with one file for
 * each difficulty.
 */
#include "puzzle/puzzle_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board_runtime_set.h"
#include "board/chess_piece.h"
#include "board/chess_piece_runtime_set.h"
#include "board/chess_pieces.h"
#include "engine/assets/asset_registry.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "puzzle/content_error.h"
#include "puzzle/puzzle.h"
#include "test_folder.h"

namespace lastpiece {
namespace {

// The valid base puzzle: three pieces on different cells, a first move from "a" to "b", and "c" as
// the last piece. The replacements further down search for exact pieces of this text, so changing
// its spacing or values can break them.
const char* kPuzzle = R"({"guid": "0a1b2c3d-0000-4000-8000-00000000abcd",
  "pieces": [{"id": "a", "type": "Rook", "cell": [0, 0]},
             {"id": "b", "type": "Knight", "cell": [2, 1]},
             {"id": "c", "type": "Pawn", "cell": [3, 3]}],
  "firstMove": ["a", "b"], "lastPiece": "c"})";

// Both arguments go in unescaped, which lets `puzzle` hold several puzzles separated by commas.
std::string SetJson(const std::string& difficulty, const std::string& puzzle = kPuzzle) {
  return R"({"difficulty": ")" + difficulty + R"(", "puzzles": [)" + puzzle + "]}";
}

// A set of `count` copies of one puzzle.
std::string ManyPuzzles(std::size_t count) {
  std::string puzzles = kPuzzle;
  // The text already holds one copy, so the loop starts at 1. A count of 3 adds two more, while a
  // count of 0 would still give one puzzle.
  for (std::size_t i = 1; i < count; ++i) puzzles += std::string(",") + kPuzzle;
  return SetJson("Easy", puzzles);
}

// The upper limit itself is accepted; the TooManyPuzzles case below goes one past it. The copies
// all carry the same guid, so repeated guids within a set do not stop the parser.
TEST(PuzzleContentParseTest, AsManyPuzzlesAsASetMayHoldAreRead) {
  EXPECT_EQ(ParsePuzzleSet(ManyPuzzles(kMaxPuzzlesPerSet), "s").puzzles.size(), kMaxPuzzlesPerSet);
}

// Changes the first match only. A missing `from` is reported as a failure, since the unchanged
// text would otherwise pass for the faulty one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(PuzzleContentParseTest, ReadsPiecesCellsAndHints) {
  const PuzzleSetDefinition set = ParsePuzzleSet(SetJson("Advanced"), "test.json");
  EXPECT_EQ(set.difficulty, Difficult::Advanced);
  ASSERT_EQ(set.puzzles.size(), 1u);
  const PuzzleDefinition& puzzle = set.puzzles[0];
  EXPECT_EQ(puzzle.guid, "0a1b2c3d-0000-4000-8000-00000000abcd");
  ASSERT_EQ(puzzle.pieces.size(), 3u);
  EXPECT_EQ(puzzle.pieces[1].id, "b");
  EXPECT_EQ(puzzle.pieces[1].type, ChessPieceType::Knight);
  // A cell is written column first, so [2, 1] gives x = 2 and y = 1.
  EXPECT_EQ(puzzle.pieces[1].x, 2);
  EXPECT_EQ(puzzle.pieces[1].y, 1);
  EXPECT_EQ(puzzle.firstMoveStart, "a");
  EXPECT_EQ(puzzle.firstMoveEnd, "b");
  EXPECT_EQ(puzzle.lastPiece, "c");
}

// One faulty input. `reason` is a part of the expected message, not the whole of it.
struct BadContent {
  const char* name;
  std::string json;
  const char* reason;
};

class BadPuzzleContentTest : public ::testing::TestWithParam<BadContent> {};

// The message has to name the file as well as the fault, so that whoever edits the content can
// find it. Only ContentError is caught here; an exception of another type fails the test.
TEST_P(BadPuzzleContentTest, IsRefusedNamingTheSourceAndReason) {
  try {
    ParsePuzzleSet(GetParam().json, "content-under-test.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("content-under-test.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

// Apart from the whole-file cases, each input is the valid puzzle with one thing changed. Columns
// run from 0 to 3, so [4, 1] is the first one off the board, and [2, -1] does the same for rows.
// MalformedJson cuts the text after 40 characters, in the middle of the first puzzle. The function
// at the end turns `name` into the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadPuzzleContentTest,
    ::testing::Values(
        BadContent{"MalformedJson", SetJson("Easy").substr(0, 40), "malformed JSON"},
        BadContent{"NotAnObject", "[]", "not an object"},
        BadContent{"UnknownDifficulty", SetJson("Hard"), "unknown difficulty"},
        BadContent{"NoPuzzles", R"({"difficulty": "Easy"})", "puzzles"},
        BadContent{"UnknownType", SetJson("Easy", Replace(kPuzzle, "Knight", "Dragon")),
                   "unknown piece type \"Dragon\""},
        BadContent{"ColumnOffBoard", SetJson("Easy", Replace(kPuzzle, "[2, 1]", "[4, 1]")),
                   "off the board"},
        BadContent{"RowOffBoard", SetJson("Easy", Replace(kPuzzle, "[2, 1]", "[2, -1]")),
                   "off the board"},
        BadContent{"FractionalCell", SetJson("Easy", Replace(kPuzzle, "[2, 1]", "[2.5, 1]")),
                   "not a whole number"},
        BadContent{"ShortCell", SetJson("Easy", Replace(kPuzzle, "[2, 1]", "[2]")), "not a pair"},
        BadContent{"SharedCell", SetJson("Easy", Replace(kPuzzle, "[2, 1]", "[0, 0]")),
                   "shares its cell"},
        BadContent{"RepeatedId",
                   SetJson("Easy", Replace(kPuzzle, "\"id\": \"b\"", "\"id\": \"a\"")),
                   "repeats the id"},
        BadContent{"NoGuid", SetJson("Easy", Replace(kPuzzle, "\"guid\"", "\"uid\"")),
                   "has no \"guid\""},
        BadContent{"UppercaseGuid", SetJson("Easy", Replace(kPuzzle, "abcd\"", "ABCD\"")),
                   "not a lowercase GUID"},
        BadContent{"FirstMoveUnknownPiece",
                   SetJson("Easy", Replace(kPuzzle, "[\"a\", \"b\"]", "[\"a\", \"z\"]")),
                   "names no piece"},
        BadContent{"FirstMoveOwnPiece",
                   SetJson("Easy", Replace(kPuzzle, "[\"a\", \"b\"]", "[\"a\", \"a\"]")),
                   "captures its own piece"},
        BadContent{
            "LastPieceUnknown",
            SetJson("Easy", Replace(kPuzzle, "\"lastPiece\": \"c\"", "\"lastPiece\": \"q\"")),
            "names no piece"},
        BadContent{"TypeNotText", SetJson("Easy", Replace(kPuzzle, "\"Pawn\"", "5")),
                   "not a string"},
        BadContent{"TooManyPuzzles", ManyPuzzles(kMaxPuzzlesPerSet + 1),
                   "holds 1001 puzzles, more than the 1000 a set may hold"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened is reported by the same exception type as bad content, so callers
// need a single handler.
TEST(PuzzleContentParseTest, MissingFileIsAContentErrorNamingIt) {
  try {
    ReadPuzzleSet("/nonexistent/lastpiece/easy.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/lastpiece/easy.json"), std::string::npos);
  }
}

// Supplies the runtime, the sets that pieces join and the options for building layouts. `decorate`
// records its calls, which lets a test see which object, piece and type it was given.
class PuzzleLayoutTest : public ::testing::Test {
 protected:
  PuzzleLayoutTest() {
    options.tileSize = 1.5f;
    // Plain pointers to members of this fixture: the pieces use them for as long as they exist.
    options.links = {&tileSize, &boards, &pieces};
    options.decorate = [this](engine::GameObject* go, ChessPiece* piece, ChessPieceType type) {
      decorated.push_back({go, piece, type});
    };
  }

  struct Decorated {
    engine::GameObject* go;
    ChessPiece* piece;
    ChessPieceType type;
  };

  // The sets outlive the runtime: its teardown disables the pieces, which leave the sets.
  engine::FloatVariable tileSize{"TileSize", 1.5f};
  BoardRuntimeSet boards;
  ChessPieceRuntimeSet pieces;
  engine::HeadlessRuntime rt;
  LayoutOptions options;
  std::vector<Decorated> decorated;
};

TEST_F(PuzzleLayoutTest, TemplateBuildsTheLayoutWithPiecesOnTheirCells) {
  const PuzzleDefinition definition = ParsePuzzleSet(SetJson("Easy"), "t").puzzles[0];
  PuzzleSO owner("Owner");
  // The number goes into the name of the root object, "Puzzle 7"; the owner is kept in the layout
  // as a back reference.
  auto layoutTemplate = MakePuzzleTemplate(definition, 7, &owner, options);
  engine::GameObject* root = engine::Instantiate(*layoutTemplate);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Puzzle 7");
  auto* layout = root->GetComponent<Puzzle>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->_puzzleSO, &owner);
  ASSERT_TRUE(layout->_pieces);
  ASSERT_EQ(layout->_pieces->size(), 3u);
  ASSERT_EQ(root->children().size(), 3u);

  const auto& placed = *layout->_pieces;
  // The type in the definition picks the component class, and the pieces keep the order of the
  // definition.
  EXPECT_NE(dynamic_cast<Rook*>(placed[0]), nullptr);
  EXPECT_NE(dynamic_cast<Knight*>(placed[1]), nullptr);
  EXPECT_NE(dynamic_cast<Pawn*>(placed[2]), nullptr);
  EXPECT_EQ(placed[1]->_type, ChessPieceType::Knight);
  // Position is the cell times the tile size of 1.5, with rows going downwards: [2, 1] gives (3.0,
  // -1.5) and [3, 3] gives (4.5, -4.5).
  EXPECT_EQ(placed[1]->transform().position(), engine::Vec3(3.0f, -1.5f, 0));
  EXPECT_EQ(placed[2]->transform().position(), engine::Vec3(4.5f, -4.5f, 0));
  // The ids "a", "b" and "c" have been resolved to the piece components of this instance.
  EXPECT_EQ(layout->_firstMoveStartPiece, placed[0]);
  EXPECT_EQ(layout->_fisrtMoveEndPiece, placed[1]);
  EXPECT_EQ(layout->_lastPiece, placed[2]);

  // Every piece registered itself on enabling, and its cell reads back from its position.
  EXPECT_EQ(pieces.Count(), 3);
  // The way back from position to cell: 3.0 / 1.5 = 2, and -1.5 gives row 1 once the sign is
  // turned.
  const engine::Vec2 cell = placed[1]->GetCurrentBoardPosition();
  EXPECT_EQ(cell, engine::Vec2(2, 1));

  // The hook ran once for each piece, in the same order.
  ASSERT_EQ(decorated.size(), 3u);
  EXPECT_EQ(decorated[2].piece, placed[2]);
  EXPECT_EQ(decorated[2].type, ChessPieceType::Pawn);
  EXPECT_EQ(decorated[2].go, placed[2]->gameObject());
}

TEST_F(PuzzleLayoutTest, DisablingTheLayoutTakesItsPiecesOffAndEnablingPutsThemBack) {
  const PuzzleDefinition definition = ParsePuzzleSet(SetJson("Easy"), "t").puzzles[0];
  // A layout can be built without an owner.
  auto layoutTemplate = MakePuzzleTemplate(definition, 1, nullptr, options);
  engine::GameObject* root = engine::Instantiate(*layoutTemplate);
  auto* layout = root->GetComponent<Puzzle>();
  (*layout->_pieces)[0]->gameObject()->SetActive(false);  // captured
  EXPECT_EQ(pieces.Count(), 2);
  root->SetActive(false);
  EXPECT_EQ(pieces.Count(), 0);
  // The pieces' own objects are switched off, not merely hidden with their parent. Otherwise
  // activeSelf would still be true for the two that were not captured.
  for (ChessPiece* piece : *layout->_pieces) EXPECT_FALSE(piece->gameObject()->activeSelf());
  // Enabling brings back the captured piece too, so the count goes 2, 0, 3 and the layout starts
  // afresh.
  root->SetActive(true);
  EXPECT_EQ(pieces.Count(), 3);
}

TEST_F(PuzzleLayoutTest, UnsetPiecesAreFoundOnActiveObjectsAndTheReferenceBoardHides) {
  // Builds a layout whose piece list is left unset, so the layout has to collect the pieces from
  // its children by itself.
  engine::Template handMade("Hand made", [this] {
    auto* root = engine::GameObject::Create("Hand made");
    root->AddComponent<Puzzle>();
    engine::GameObject::Create("RefBoard", root);
    AddChessPieceComponent(engine::GameObject::Create("Rook", root), ChessPieceType::Rook,
                           options.links);
    // Created inactive, so the search passes over it and the list holds the rook alone.
    AddChessPieceComponent(engine::GameObject::Create("Spare", root, false), ChessPieceType::King,
                           options.links);
    return root;
  });
  engine::GameObject* root = engine::Instantiate(handMade);
  auto* layout = root->GetComponent<Puzzle>();
  ASSERT_TRUE(layout->_pieces);
  ASSERT_EQ(layout->_pieces->size(), 1u);
  EXPECT_EQ((*layout->_pieces)[0]->gameObject()->name(), "Rook");
  // "RefBoard" was created first under the root, so it is child 0; the layout has switched it off.
  EXPECT_FALSE(root->children()[0]->activeSelf());
}

// Starts with four valid files, each holding the set its name promises. A test then overwrites the
// one it wants to spoil.
class PuzzleSetsLoadTest : public PuzzleLayoutTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "puzzles");
    for (const char* name : {"Easy", "Intermediate", "Advanced", "Expert"}) {
      WriteSet(name, SetJson(name));
    }
  }
  void WriteSet(const std::string& difficulty, const std::string& json) {
    std::string file = difficulty;
    // File names are lower case while the difficulty in the JSON is capitalised. The cast to
    // unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::ofstream(dir / "puzzles" / (file + ".json")) << json;
  }

  testing::TestFolder folder;
  const std::filesystem::path dir = folder.path();
};

TEST_F(PuzzleSetsLoadTest, RegistersFourSetsInOrderWithTheirPuzzles) {
  auto& registry = engine::AssetRegistry::Instance();
  const auto sets = LoadPuzzleSets(registry, dir, options);
  const char* names[] = {"EasyLevels", "IntermediateLevels", "AdvancedLevels", "ExpertLevels"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(sets[i], nullptr);
    EXPECT_EQ(sets[i]->name(), names[i]);
    // The position in the result equals the value of the enum, from Easy at 0 to Expert at 3.
    EXPECT_EQ(sets[i]->difficult, static_cast<Difficult>(i));
    EXPECT_EQ(registry.Get<LevelsSO>(names[i]), sets[i]);
    ASSERT_EQ(sets[i]->puzzles.size(), 1u);
    const PuzzleSO* puzzle = sets[i]->puzzles[0];
    EXPECT_EQ(puzzle->guid, "0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(puzzle->difficult, static_cast<Difficult>(i));
    ASSERT_TRUE(puzzle->puzzle);
  }
  // Puzzles are numbered from 1 in their names, although their index in the set starts at 0.
  EXPECT_EQ(sets[3]->puzzles[0]->name(), "Expert Puzzle 1");
  engine::GameObject* root = engine::Instantiate(*sets[2]->puzzles[0]->puzzle);
  // The template of a loaded puzzle carries its own PuzzleSO as owner.
  EXPECT_EQ(root->GetComponent<Puzzle>()->_puzzleSO, sets[2]->puzzles[0]);
}

TEST_F(PuzzleSetsLoadTest, FaultyFileRegistersNothing) {
  // Only the last set is faulty. A loader that registered each set as soon as it was read would
  // leave the first three behind.
  WriteSet("Expert", SetJson("Expert", Replace(kPuzzle, "Pawn", "Archbishop")));
  auto& registry = engine::AssetRegistry::Instance();
  // The registry is shared by the whole process and may already hold assets from other tests, so
  // its size is compared with the size before and not with zero.
  const auto before = registry.size();
  EXPECT_THROW(LoadPuzzleSets(registry, dir, options), ContentError);
  EXPECT_EQ(registry.size(), before);
}

TEST_F(PuzzleSetsLoadTest, FileHoldingAnotherSetIsRefused) {
  // The JSON is valid in itself; the fault is that its difficulty does not match the file it
  // stands in.
  WriteSet("Advanced", SetJson("Easy"));
  try {
    LoadPuzzleSets(engine::AssetRegistry::Instance(), dir, options);
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("advanced.json"), std::string::npos) << e.what();
  }
}

// Puts the real content through the same parser and rules, so a faulty puzzle added to it fails
// here.
TEST_F(PuzzleSetsLoadTest, ShippedContentLoads) {
  const auto sets = LoadPuzzleSets(engine::AssetRegistry::Instance(), LP_CONTENT_DIR, options);
  for (LevelsSO* set : sets) EXPECT_FALSE(set->puzzles.empty()) << set->name();
}

}  // namespace
}  // namespace lastpiece
