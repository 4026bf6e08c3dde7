/*
 * Runs the two puzzlegen commands and turns their outcome into an exit code. RunCommand picks the
 * command by its first argument and passes on the whole list, so Generate and Verify count the
 * command name among their arguments. Generate writes one file per difficulty from a single seed;
 * Verify prints a line per puzzle, a summary per difficulty and then the problems. Results go to
 * out, usage and errors to err.
 */
#include "commands.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <optional>

#include "generator.h"
#include "puzzle_file.h"
#include "verifier.h"

namespace puzzlegen {
namespace {

// Wrong arguments have a code of their own, so a script can tell them from a failed run.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: puzzlegen generate --seed N --out DIR\n"
    "       puzzlegen verify DIR\n";

std::optional<std::uint64_t> ParseSeed(const std::string& text) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // The number must use up the whole text: "12x" stops early, while "-1", an empty text and a
  // value beyond 64 bits set an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> folder;
  // Starts past the command name and reads option and value in pairs, in either order; the bound
  // keeps args[i + 1] in range.
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--seed") {
      seed = ParseSeed(args[i + 1]);
      if (!seed) {
        err << "puzzlegen: the seed must be a whole number, not \"" << args[i + 1] << "\"\n";
        return kUsage;
      }
    } else if (args[i] == "--out") {
      folder = args[i + 1];
    } else {
      break;
    }
  }
  // Five arguments are the command and two pairs. Giving --seed twice also makes five, but leaves
  // the folder unset and ends here.
  if (args.size() != 5 || !seed || !folder) {
    err << kUsageText;
    return kUsage;
  }
  try {
    std::filesystem::create_directories(*folder);
    // One generator serves every difficulty, in the order of kDifficulties. If a later set throws,
    // the files already written stay in the folder.
    Generator generator(*seed);
    for (const Difficulty difficulty : kDifficulties) {
      const PuzzleSet set = generator.Generate(difficulty);
      const auto file = *folder / SetFileName(difficulty);
      WritePuzzleSet(file, set);
      out << "wrote " << file.string() << " (" << set.puzzles.size() << " puzzles)\n";
    }
  } catch (const std::exception& error) {
    err << "puzzlegen: " << error.what() << "\n";
    return kFailed;
  }
  return kOk;
}

std::string TypeLetters(const std::vector<PieceType>& pieces) {
  std::string letters;
  for (const PieceType type : pieces) letters += PieceTypeLetter(type);
  return letters;
}

void PrintSummary(Difficulty difficulty, const std::vector<PuzzleReport>& reports,
                  std::ostream& out) {
  // Holds pointers into reports, which avoids copying them and is valid only while that list is
  // unchanged.
  std::vector<const PuzzleReport*> mine;
  for (const PuzzleReport& report : reports) {
    if (report.difficulty == difficulty) mine.push_back(&report);
  }
  // With no elements minmax_element returns the end iterators, which must not be dereferenced
  // below.
  if (mine.empty()) return;
  const auto [fewest, most] = std::minmax_element(
      mine.begin(), mine.end(), [](auto a, auto b) { return a->pieces.size() < b->pieces.size(); });
  const auto [easiest, hardest] = std::minmax_element(mine.begin(), mine.end(), [](auto a, auto b) {
    return a->failProbability < b->failProbability;
  });
  // Counts the puzzles whose solution count is exactly one.
  const auto unique =
      std::count_if(mine.begin(), mine.end(), [](auto report) { return report->solutions == 1; });
  out << DifficultyName(difficulty) << ": " << mine.size() << " puzzles, "
      << (*fewest)->pieces.size() << "-" << (*most)->pieces.size() << " pieces, " << unique
      << " with one solution, difficulty " << std::fixed << std::setprecision(6)
      << (*easiest)->failProbability << "-" << (*hardest)->failProbability << "\n";
}

int Verify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << kUsageText;
    return kUsage;
  }
  const Verifier verifier = VerifyFolder(args[1]);
  for (const PuzzleReport& report : verifier.Reports()) {
    // A width applies only to the next value, so it is set anew for each column, while left, right
    // and the number format persist until changed.
    out << std::left << std::setw(12) << DifficultyName(report.difficulty) << std::right
        << std::setw(3) << report.number << "  pieces " << std::setw(2) << report.pieces.size()
        << " " << std::left << std::setw(10) << TypeLetters(report.pieces) << std::right
        << "  solutions " << std::setw(6) << report.solutions << "  difficulty " << std::fixed
        << std::setprecision(6) << report.failProbability << "\n";
  }
  for (const Difficulty difficulty : kDifficulties) {
    PrintSummary(difficulty, verifier.Reports(), out);
  }
  // Problems are listed after all reports and summaries, so a failing folder still gets its full
  // table.
  for (const Problem& problem : verifier.Problems()) err << "problem: " << problem.text << "\n";
  if (!verifier.Problems().empty()) {
    err << verifier.Problems().size() << " problem(s) found\n";
    return kFailed;
  }
  out << "all sets are sound\n";
  return kOk;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "generate") return Generate(args, out, err);
  if (!args.empty() && args[0] == "verify") return Verify(args, out, err);
  err << kUsageText;
  return kUsage;
}

}  // namespace puzzlegen
