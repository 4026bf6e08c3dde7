/*
 * Converts puzzle sets between JSON text and memory, and reads and replaces the files that hold
 * them. Parsing descends from the set to puzzles, pieces and cells, passing down a `where` text
 * that grows on the way, so an error can start with "puzzle 3, piece 2". The field names of an
 * object are checked before its fields are read, and the lookups rely on that order. Problems with
 * the shape end in PuzzleFileError, to which the file reader adds the path.
 */
#include "puzzle_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace puzzlegen {
namespace {

using nlohmann::json;

// Being noreturn lets PieceIndexOf end in this call without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw PuzzleFileError(where + ": " + what);
}

// Demands exactly the expected fields. A misspelt name is reported as unknown, before the field it
// should have been is found missing.
void CheckKeys(const json& object, const std::set<std::string>& expected,
               const std::string& where) {
  if (!object.is_object()) Fail(where, "must be an object");
  for (const auto& [key, value] : object.items()) {
    if (!expected.contains(key)) Fail(where, "unknown field \"" + key + "\"");
  }
  for (const std::string& key : expected) {
    if (!object.contains(key)) Fail(where, "missing field \"" + key + "\"");
  }
}

// The result refers into `object`, so it must not outlive the parsed JSON. CheckKeys has to run
// first, or at() throws the library's own exception for a missing key.
const std::string& StringField(const json& object, const char* key, const std::string& where) {
  const json& value = object.at(key);
  if (!value.is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
  return value.get_ref<const std::string&>();
}

int CoordinateOf(const json& value, const std::string& where) {
  // 1.0 is refused as well, because the library stores it as a floating-point number.
  if (!value.is_number_integer()) Fail(where, "\"cell\" must hold two whole numbers");
  const auto number = value.get<std::int64_t>();
  // The range is tested at 64 bits, before narrowing: 4294967296 is reported as off the board,
  // where a plain int could have wrapped it to 0.
  if (number < 0 || number >= kBoardSize) Fail(where, "\"cell\" lies off the 4x4 board");
  return static_cast<int>(number);
}

Piece ParsePiece(const json& value, int index, const std::string& where) {
  CheckKeys(value, {"id", "type", "cell"}, where);
  const std::string& id = StringField(value, "id", where);
  // The id is checked but not stored, since the index stands for the piece from here on. The third
  // entry must therefore be "c".
  if (id != PieceId(index)) Fail(where, "id \"" + id + "\" should be \"" + PieceId(index) + "\"");
  const auto type = PieceTypeFromName(StringField(value, "type", where));
  if (!type) Fail(where, "unknown piece type \"" + value["type"].get<std::string>() + "\"");
  const json& cell = value.at("cell");
  if (!cell.is_array() || cell.size() != 2) Fail(where, "\"cell\" must be [x, y]");
  return {*type, {CoordinateOf(cell[0], where), CoordinateOf(cell[1], where)}};
}

// Turns an id back into an index by trying the ids of the pieces present, so "d" fails in a puzzle
// of three pieces.
int PieceIndexOf(const json& value, std::size_t pieceCount, const std::string& where) {
  if (!value.is_string()) Fail(where, "piece ids must be strings");
  const auto& id = value.get_ref<const std::string&>();
  for (std::size_t i = 0; i < pieceCount; ++i) {
    if (PieceId(static_cast<int>(i)) == id) return static_cast<int>(i);
  }
  Fail(where, "no piece has id \"" + id + "\"");
}

Puzzle ParsePuzzle(const json& value, const std::string& where) {
  CheckKeys(value, {"guid", "pieces", "firstMove", "lastPiece"}, where);
  Puzzle puzzle;
  puzzle.guid = StringField(value, "guid", where);
  const json& pieces = value.at("pieces");
  if (!pieces.is_array()) Fail(where, "\"pieces\" must be an array");
  // Checked before the loop, this also bounds the index that PieceId adds to 'a'.
  if (pieces.size() > static_cast<std::size_t>(kCellCount)) Fail(where, "too many pieces");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    puzzle.pieces.push_back(
        ParsePiece(pieces[i], static_cast<int>(i), where + ", piece " + std::to_string(i + 1)));
  }
  const json& firstMove = value.at("firstMove");
  if (!firstMove.is_array() || firstMove.size() != 2) {
    Fail(where, "\"firstMove\" must be [capturing id, captured id]");
  }
  // The loop above has proved that the ids follow the list order, so the number of pieces is
  // enough to resolve the hints.
  puzzle.firstAttacker = PieceIndexOf(firstMove[0], pieces.size(), where + ", firstMove");
  puzzle.firstTarget = PieceIndexOf(firstMove[1], pieces.size(), where + ", firstMove");
  puzzle.lastPiece = PieceIndexOf(value.at("lastPiece"), pieces.size(), where + ", lastPiece");
  return puzzle;
}

// Leaves the quotes and escapes to the JSON library, so a guid that itself contains a quote still
// gives valid text.
std::string Quoted(std::string_view text) {
  return json(text).dump();
}

}  // namespace

PuzzleSet ParsePuzzleSet(std::string_view text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& error) {
    // Callers then have one exception type to catch for both bad syntax and a bad shape.
    throw PuzzleFileError(std::string("not valid JSON: ") + error.what());
  }
  CheckKeys(root, {"difficulty", "puzzles"}, "set");
  const auto difficulty = DifficultyFromName(StringField(root, "difficulty", "set"));
  if (!difficulty)
    Fail("set", "unknown difficulty \"" + root["difficulty"].get<std::string>() + "\"");
  const json& puzzles = root.at("puzzles");
  if (!puzzles.is_array()) Fail("set", "\"puzzles\" must be an array");

  PuzzleSet set{*difficulty, {}};
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    set.puzzles.push_back(ParsePuzzle(puzzles[i], "puzzle " + std::to_string(i + 1)));
  }
  return set;
}

std::string FormatPuzzleSet(const PuzzleSet& set) {
  std::ostringstream out;
  // The line is left open after the bracket: each puzzle writes the newline in front of itself, so
  // an empty set closes as [] on the same line.
  out << "{\n  \"difficulty\": " << Quoted(DifficultyName(set.difficulty)) << ",\n  \"puzzles\": [";
  for (std::size_t p = 0; p < set.puzzles.size(); ++p) {
    const Puzzle& puzzle = set.puzzles[p];
    out << (p == 0 ? "\n" : ",\n") << "    {\n"
        << "      \"guid\": " << Quoted(puzzle.guid) << ",\n"
        << "      \"pieces\": [\n";
    for (std::size_t i = 0; i < puzzle.pieces.size(); ++i) {
      const Piece& piece = puzzle.pieces[i];
      out << "        {\"id\": " << Quoted(PieceId(static_cast<int>(i)))
          << ", \"type\": " << Quoted(PieceTypeName(piece.type)) << ", \"cell\": [" << piece.cell.x
          << ", " << piece.cell.y << "]}" << (i + 1 < puzzle.pieces.size() ? ",\n" : "\n");
    }
    out << "      ],\n"
        << "      \"firstMove\": [" << Quoted(PieceId(puzzle.firstAttacker)) << ", "
        << Quoted(PieceId(puzzle.firstTarget)) << "],\n"
        << "      \"lastPiece\": " << Quoted(PieceId(puzzle.lastPiece)) << "\n"
        << "    }";
  }
  out << (set.puzzles.empty() ? "]\n}\n" : "\n  ]\n}\n");
  return out.str();
}

PuzzleSet ReadPuzzleSet(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw PuzzleFileError(file.string() + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return ParsePuzzleSet(text.str());
  } catch (const PuzzleFileError& error) {
    throw PuzzleFileError(file.string() + ": " + error.what());
  }
}

void WritePuzzleSet(const std::filesystem::path& file, const PuzzleSet& set) {
  // The suffix is appended to the full name, as in easy.json.tmp, which keeps both files in one
  // folder and the rename within one file system.
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // Binary mode keeps each newline a single byte on Windows too, so equal sets give equal files.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << FormatPuzzleSet(set);
    // Output is buffered, so a full disk may show only at the flush. The stream's failure state is
    // sticky, so this one test also catches a file that did not open.
    if (!out.flush()) throw PuzzleFileError(temporary.string() + ": cannot write");
  }
  std::error_code error;
  // The block above has closed the stream by now; Windows can refuse to rename a file that is
  // still open.
  std::filesystem::rename(temporary, file, error);
  if (error) {
    // Passing `error` picks the overload that does not throw, so a failed cleanup cannot replace
    // the exception below.
    std::filesystem::remove(temporary, error);
    throw PuzzleFileError(file.string() + ": cannot replace the file");
  }
}

}  // namespace puzzlegen
