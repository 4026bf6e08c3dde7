/*
 * Turns the JSON puzzle sets into registered assets. Parsing fills plain definitions and checks
 * them on the way, throwing ContentError at the first fault; LoadPuzzleSets then checks that each
 * file holds the set it is named for, and only after that creates the PuzzleSO and LevelsSO
 * assets. Game objects are not made at load time: MakePuzzleTemplate stores a function that builds
 * the layout from its own copy of the definition when the template runs it.
 */
#include "puzzle/puzzle_content.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <set>
#include <utility>

#include "board/chess_piece.h"
#include "engine/core/game_object.h"
#include "puzzle/content_error.h"
#include "puzzle/content_json.h"
#include "puzzle/puzzle.h"

namespace lastpiece {
namespace {

// LoadPuzzleSets reads, checks, registers and returns the sets in this order, so element i of its
// result is the set for kSetOrder[i].
constexpr std::array<Difficult, 4> kSetOrder = {Difficult::Easy, Difficult::Intermediate,
                                                Difficult::Advanced, Difficult::Expert};

// The exact spellings accepted in a piece's "type" field; case matters, so "pawn" is refused.
constexpr std::array<std::pair<std::string_view, ChessPieceType>, 6> kTypeNames = {{
    {"Pawn", ChessPieceType::Pawn},
    {"Knight", ChessPieceType::Knight},
    {"Bishop", ChessPieceType::Bishop},
    {"Rook", ChessPieceType::Rook},
    {"Queen", ChessPieceType::Queen},
    {"King", ChessPieceType::King},
}};

// Reverse lookup in the same table, used for object names; the fallback is reached only by a value
// the table lacks.
std::string_view TypeName(ChessPieceType type) {
  for (const auto& [name, value] : kTypeNames) {
    if (value == type) return name;
  }
  return "Piece";
}

// Accepts 32 lowercase hex digits with hyphens at offsets 8, 13, 18 and 23, which makes 36
// characters. Guids are compared as plain text elsewhere, so one letter case keeps one guid from
// having two spellings. The casts matter because the ctype functions are undefined for negative
// char values.
bool IsGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c)) ||
               std::isupper(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

// Compares with DifficultName, so the field in the file and the file's own name rest on one
// spelling: "Easy" matches, "easy" does not.
Difficult ParseDifficult(const std::string& name, const std::string& source) {
  for (Difficult d : kSetOrder) {
    if (DifficultName(d) == name) return d;
  }
  ThrowContentError(source, "unknown difficulty \"" + name + "\"");
}

int ParseCellPart(const nlohmann::json& value, const std::string& where,
                  const std::string& source) {
  // A number written as 2.0 is a float to the JSON library and is refused too.
  if (!value.is_number_integer()) ThrowContentError(source, where + " is not a whole number");
  // Read wide so that the range check sees the real value: 4294967296 would become 0 in a 32-bit
  // int and pass as a valid cell.
  const auto part = value.get<long long>();
  if (part < 0 || part > 3) {
    ThrowContentError(source, where + " is off the board (" + std::to_string(part) + ")");
  }
  return static_cast<int>(part);
}

// The where argument is the path to this piece, such as "puzzles[2].pieces[0]", and grows with
// each field name so that a message points at the exact spot.
PieceDefinition ParsePiece(const nlohmann::json& json, const std::string& where,
                           const std::string& source) {
  PieceDefinition piece;
  piece.id = RequireString(json, "id", where, source);
  if (piece.id.empty()) ThrowContentError(source, where + ".id is empty");
  const std::string type = RequireString(json, "type", where, source);
  const auto found = std::find_if(kTypeNames.begin(), kTypeNames.end(),
                                  [&type](const auto& entry) { return entry.first == type; });
  if (found == kTypeNames.end()) {
    ThrowContentError(source, where + " has unknown piece type \"" + type + "\"");
  }
  piece.type = found->second;
  const auto& cell = RequireMember(json, "cell", where, source);
  if (!cell.is_array() || cell.size() != 2) {
    ThrowContentError(source, where + ".cell is not a pair [column, row]");
  }
  piece.x = ParseCellPart(cell[0], where + ".cell column", source);
  piece.y = ParseCellPart(cell[1], where + ".cell row", source);
  return piece;
}

// ParsePuzzle ignores the result and calls this for its throw. The reference points into
// puzzle.pieces and lasts only until that vector changes.
const PieceDefinition& RequirePiece(const PuzzleDefinition& puzzle, const std::string& id,
                                    const std::string& where, const std::string& source) {
  for (const auto& piece : puzzle.pieces) {
    if (piece.id == id) return piece;
  }
  ThrowContentError(source, where + " names no piece of the puzzle (\"" + id + "\")");
}

// The pieces are parsed before the hints because the first move and last piece are checked against
// the ids collected from them.
PuzzleDefinition ParsePuzzle(const nlohmann::json& json, const std::string& where,
                             const std::string& source) {
  PuzzleDefinition puzzle;
  puzzle.guid = RequireString(json, "guid", where, source);
  if (!IsGuidText(puzzle.guid)) {
    ThrowContentError(source, where + ".guid \"" + puzzle.guid + "\" is not a lowercase GUID");
  }
  const auto& pieces = RequireMember(json, "pieces", where, source);
  // Two is the least that works, since the first move must name two different pieces.
  if (!pieces.is_array() || pieces.size() < 2) {
    ThrowContentError(source, where + ".pieces is not a list of at least two pieces");
  }
  std::set<std::string> ids;
  std::set<std::pair<int, int>> cells;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string pieceWhere = where + ".pieces[" + std::to_string(i) + "]";
    PieceDefinition piece = ParsePiece(pieces[i], pieceWhere, source);
    // insert reports false in second when the value was already there. Ids must be unique because
    // MakePuzzleTemplate finds the hint pieces by id, and with a repeat the later piece would
    // replace the earlier one.
    if (!ids.insert(piece.id).second) {
      ThrowContentError(source, pieceWhere + " repeats the id \"" + piece.id + "\"");
    }
    if (!cells.insert({piece.x, piece.y}).second) {
      ThrowContentError(source, pieceWhere + " shares its cell with another piece");
    }
    // Moved only now, as the checks above still read the id and the cell.
    puzzle.pieces.push_back(std::move(piece));
  }
  const auto& firstMove = RequireMember(json, "firstMove", where, source);
  if (!firstMove.is_array() || firstMove.size() != 2 || !firstMove[0].is_string() ||
      !firstMove[1].is_string()) {
    ThrowContentError(source, where + ".firstMove is not a pair of piece ids");
  }
  puzzle.firstMoveStart = firstMove[0].get<std::string>();
  puzzle.firstMoveEnd = firstMove[1].get<std::string>();
  RequirePiece(puzzle, puzzle.firstMoveStart, where + ".firstMove", source);
  RequirePiece(puzzle, puzzle.firstMoveEnd, where + ".firstMove", source);
  // Ids are unique by this point, so equal ids mean the same piece.
  if (puzzle.firstMoveStart == puzzle.firstMoveEnd) {
    ThrowContentError(source, where + ".firstMove captures its own piece");
  }
  puzzle.lastPiece = RequireString(json, "lastPiece", where, source);
  RequirePiece(puzzle, puzzle.lastPiece, where + ".lastPiece", source);
  return puzzle;
}

// Shared by the text and file entry points; source is used only in error messages.
PuzzleSetDefinition SetFromJson(const nlohmann::json& root, const std::string& source) {
  PuzzleSetDefinition set;
  set.difficulty = ParseDifficult(RequireString(root, "difficulty", "file", source), source);
  const auto& puzzles = RequireMember(root, "puzzles", "file", source);
  if (!puzzles.is_array()) ThrowContentError(source, "puzzles is not a list");
  // The limit is tested before any puzzle is parsed, so an oversized list is refused early. An
  // empty list is accepted and gives an empty set.
  if (puzzles.size() > kMaxPuzzlesPerSet) {
    ThrowContentError(source, "holds " + std::to_string(puzzles.size()) +
                                  " puzzles, more than the " + std::to_string(kMaxPuzzlesPerSet) +
                                  " a set may hold");
  }
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    set.puzzles.push_back(ParsePuzzle(puzzles[i], "puzzles[" + std::to_string(i) + "]", source));
  }
  return set;
}

}  // namespace

// These names also form the set file names, the asset names and the keys of the display names, so
// a change here must be matched in the content files and the "Sets" strings.
std::string_view DifficultName(Difficult difficult) {
  return ForDifficult<std::string_view>(difficult, {"Easy", "Intermediate", "Advanced", "Expert"},
                                        "Unknown");
}

// For Easy the result is contentDir/puzzles/easy.json. The lambda takes unsigned char because
// tolower is undefined for negative values.
std::filesystem::path PuzzleSetFile(const std::filesystem::path& contentDir, Difficult difficult) {
  std::string name(DifficultName(difficult));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return contentDir / "puzzles" / (name + ".json");
}

PuzzleSetDefinition ParsePuzzleSet(std::string_view json, const std::string& source) {
  return SetFromJson(ParseContentJson(json, source), source);
}

PuzzleSetDefinition ReadPuzzleSet(const std::filesystem::path& file) {
  return SetFromJson(ReadContentJson(file), file.string());
}

std::unique_ptr<engine::Template> MakePuzzleTemplate(const PuzzleDefinition& definition, int number,
                                                     PuzzleSO* owner,
                                                     const LayoutOptions& options) {
  const std::string name = "Puzzle " + std::to_string(number);
  // Definition and options are captured by value, as the template can run long after the caller's
  // arguments are gone. The owner is captured as a bare pointer and must outlive the template;
  // LoadPuzzleSets meets this by storing the template inside that same owner.
  return std::make_unique<engine::Template>(name, [definition, name, owner, options] {
    auto* root = engine::GameObject::Create(name);
    auto* layout = root->AddComponent<Puzzle>();
    layout->_puzzleSO = owner;
    std::vector<ChessPiece*> pieces;
    for (const PieceDefinition& def : definition.pieces) {
      auto* pieceObject =
          engine::GameObject::Create(std::string(TypeName(def.type)) + " " + def.id, root);
      // Rows count downwards while world y grows upwards, hence the minus. With a tile size of
      // 1.5, cell [2, 1] lands at (3, -1.5), and cell [0, 0] sits on the root's origin.
      pieceObject->transform().SetLocalPosition({static_cast<float>(def.x) * options.tileSize,
                                                 -static_cast<float>(def.y) * options.tileSize, 0});
      ChessPiece* piece = AddChessPieceComponent(pieceObject, def.type, options.links);
      // Calling an empty std::function throws, so the optional decorator is tested first.
      if (options.decorate) options.decorate(pieceObject, piece, def.type);
      pieces.push_back(piece);
      // Three separate tests, not an else chain, because one piece may hold two roles, such as
      // making the first move and being the last one left.
      if (def.id == definition.firstMoveStart) layout->_firstMoveStartPiece = piece;
      if (def.id == definition.firstMoveEnd) layout->_fisrtMoveEndPiece = piece;
      if (def.id == definition.lastPiece) layout->_lastPiece = piece;
    }
    // Puzzle::OnEnable keeps a list it finds already set, so the pieces stay in the order of the
    // definition.
    layout->_pieces = std::move(pieces);
    return root;
  });
}

std::array<LevelsSO*, 4> LoadPuzzleSets(engine::AssetRegistry& registry,
                                        const std::filesystem::path& contentDir,
                                        const LayoutOptions& options) {
  // The sets are most of the content read before the first frame: the four files are read and
  // checked at once, each on a thread of its own (reading touches nothing shared).
  std::array<std::future<PuzzleSetDefinition>, 4> reads;
  for (std::size_t i = 0; i < kSetOrder.size(); ++i) {
    // std::async copies the path into its own state, so the temporary may end with this statement
    // while the thread is still reading.
    reads[i] =
        std::async(std::launch::async, ReadPuzzleSet, PuzzleSetFile(contentDir, kSetOrder[i]));
  }
  std::array<PuzzleSetDefinition, 4> definitions;
  for (std::size_t i = 0; i < kSetOrder.size(); ++i) {
    const auto file = PuzzleSetFile(contentDir, kSetOrder[i]);
    // get waits for the read and rethrows its ContentError here. Results are taken in set order,
    // so with two faulty files the earlier set's error is the one reported. The futures left over
    // wait for their threads when they are destroyed.
    definitions[i] = reads[i].get();
    // Catches a file saved under the wrong name, for example easy.json whose difficulty field says
    // "Expert".
    if (definitions[i].difficulty != kSetOrder[i]) {
      ThrowContentError(file.string(),
                        "holds the " + std::string(DifficultName(definitions[i].difficulty)) +
                            " set instead of " + std::string(DifficultName(kSetOrder[i])));
    }
  }
  std::array<LevelsSO*, 4> sets{};
  for (std::size_t i = 0; i < kSetOrder.size(); ++i) {
    const std::string setName(DifficultName(kSetOrder[i]));
    auto levels = std::make_unique<LevelsSO>(setName + "Levels");
    levels->difficult = kSetOrder[i];
    levels->stringReference = engine::LocalizedString("Sets", setName);  // its display name
    // Asset and layout names count from 1, whereas the progress records built by RunTimeGameData
    // count positions from 0: "Easy Puzzle 1" has position 0.
    int number = 1;
    for (const PuzzleDefinition& definition : definitions[i].puzzles) {
      auto puzzle = std::make_unique<PuzzleSO>(setName + " Puzzle " + std::to_string(number));
      puzzle->guid = definition.guid;
      puzzle->difficult = kSetOrder[i];
      // The template keeps the raw pointer to its puzzle. Moving the unique_ptr into the registry
      // below does not move the object, so the pointer still fits afterwards.
      puzzle->puzzle = MakePuzzleTemplate(definition, number, puzzle.get(), options);
      levels->puzzles.push_back(&registry.Register(std::move(puzzle)));
      ++number;
    }
    sets[i] = &registry.Register(std::move(levels));
  }
  return sets;
}

}  // namespace lastpiece
