/*
 * Turns the command line into an Options value or a single error message. ParseOptions walks the
 * arguments once, left to right, and stops at the first mistake; rules that join several options
 * wait until the walk is over, so the order of the options does not matter to them. Checks that
 * need the disk or the game's content are left to later calls, which keeps parsing free of side
 * effects.
 */
#include "options.h"

#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>
#include <system_error>
#include <vector>

namespace lastpiece {
namespace {

// Empty when text is a whole number from 1 up to the largest int; otherwise what is wrong.
std::string ReadPositiveInt(std::string_view option, std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign and stops at the first character that is not
  // part of the number, so ptr has to be compared with end as well.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  const bool negative = !text.empty() && text.front() == '-';
  // "99999999999" gets this message. "-99999999999" is out of range too, but there "too large"
  // would mislead, so it falls through to the general one, as does "99999999999x".
  if (ec == std::errc::result_out_of_range && !negative && ptr == end) {
    return std::string(option) + " " + std::string(text) + ": too large, at most " +
           std::to_string(std::numeric_limits<int>::max());
  }
  // Empty text sets ec, "12x" leaves ptr at the x, and "0" or "-3" parse but are not positive. In
  // that last case value has already been overwritten, so callers must not use it after a problem.
  if (ec != std::errc() || ptr != end || value <= 0) {
    return std::string(option) + " needs a positive whole number, not '" + std::string(text) + "'";
  }
  return {};
}

// Ignores case, so "Expert" and "EXPERT" both match; abbreviations do not.
std::optional<Difficult> SetNamed(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "easy") return Difficult::Easy;
  if (lower == "intermediate") return Difficult::Intermediate;
  if (lower == "advanced") return Difficult::Advanced;
  if (lower == "expert") return Difficult::Expert;
  return std::nullopt;
}

// An argument starting with "--" is an option, never the value of the one before it, so
// "--screenshot --headless" does not write a file named "--headless".
bool IsOption(std::string_view arg) {
  // A single dash does not count, so "--frames -5" reaches the number check and is told that a
  // positive number is needed.
  return arg.starts_with("--");
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // Returns a copy of parsed holding the options read so far; they mean nothing once error is set.
  const auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  // These three options have plain defaults in Options, so the field cannot show a repeat: after
  // "--set easy" startSet looks untouched. The optional fields and headless show it themselves.
  bool setGiven = false;
  bool puzzleGiven = false;
  bool serviceGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The value of an option taking one; empty with missingValue set when there is none.
    std::string missingValue;
    // On success this moves i on to the value, so the loop does not read it again as an option.
    // Call it once per option; on failure i stays put and missingValue holds the message.
    const auto value = [&](std::string_view needs) -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        missingValue = std::string(arg) + " needs " + std::string(needs);
        return std::nullopt;
      }
      if (IsOption(args[i + 1])) {
        missingValue = std::string(arg) + " needs " + std::string(needs) + ", not the option '" +
                       std::string(args[i + 1]) + "'";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--headless") {
      if (o.headless) return fail("--headless given twice");
      o.headless = true;
    } else if (arg == "--frames") {
      if (o.frames) return fail("--frames given twice");
      const std::optional<std::string_view> text = value("a number of frames");
      if (!text) return fail(missingValue);
      int frames = 0;
      if (std::string problem = ReadPositiveInt(arg, *text, frames); !problem.empty()) {
        return fail(problem);
      }
      o.frames = frames;
    } else if (arg == "--screenshot") {
      if (o.screenshot) return fail("--screenshot given twice");
      const std::optional<std::string_view> file = value("a file name");
      if (!file) return fail(missingValue);
      // An empty argument, as from an unset shell variable in quotes, is present and not an
      // option, so it gets past value() and is refused here.
      if (file->empty()) return fail("--screenshot needs a file name");
      o.screenshot = std::string(*file);
    } else if (arg == "--set") {
      if (setGiven) return fail("--set given twice");
      const std::optional<std::string_view> name = value("easy, intermediate, advanced or expert");
      if (!name) return fail(missingValue);
      const std::optional<Difficult> set = SetNamed(*name);
      if (!set) {
        return fail("--set needs easy, intermediate, advanced or expert, not '" +
                    std::string(*name) + "'");
      }
      o.startSet = *set;
      setGiven = true;
    } else if (arg == "--puzzle") {
      if (puzzleGiven) return fail("--puzzle given twice");
      const std::optional<std::string_view> text = value("a puzzle number");
      if (!text) return fail(missingValue);
      // Only the lower bound is checked here; whether the set has that many puzzles is known once
      // the content is loaded, in CheckStartPuzzle.
      if (std::string problem = ReadPositiveInt(arg, *text, o.startPuzzle); !problem.empty()) {
        return fail(problem);
      }
      puzzleGiven = true;
    } else if (arg == "--game-service") {
      if (serviceGiven) return fail("--game-service given twice");
      const std::optional<std::string_view> name = value("local or offline");
      if (!name) return fail(missingValue);
      if (*name != "local" && *name != "offline") {
        return fail("--game-service needs local or offline, not '" + std::string(*name) + "'");
      }
      o.gameService = *name == "local" ? GameServiceChoice::Local : GameServiceChoice::Offline;
      serviceGiven = true;
    } else if (arg == "--saved-games") {
      if (o.savedGames) return fail("--saved-games given twice");
      const std::optional<std::string_view> folder = value("a folder");
      if (!folder) return fail(missingValue);
      if (folder->empty()) return fail("--saved-games needs a folder");
      o.savedGames = std::string(*folder);
    } else if (arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else {
      return fail("unknown option '" + std::string(arg) + "'");
    }
  }
  // Comes before the combined rules, so "--headless --help" shows the help although --frames is
  // missing. A mistake in a single option still wins, wherever it stands.
  if (o.help || o.version) return parsed;
  if (o.headless && o.screenshot) return fail("--screenshot needs a window; drop --headless");
  if (o.headless && !o.frames) {
    return fail("--headless needs --frames N: without a window it would run for ever");
  }
  // Either option is enough: "--puzzle 3" alone means the third easy puzzle, "--set expert" alone
  // the first expert one.
  o.puzzleChosen = setGiven || puzzleGiven;
  // Local is the default, so --saved-games passes without --game-service and clashes only with
  // offline.
  if (o.savedGames && o.gameService != GameServiceChoice::Local) {
    return fail("--saved-games needs the local game service");
  }
  return parsed;
}

// Starts at 1 to skip the program name. The views point into argv, and what ParseOptions keeps is
// copied into strings, so the result outlives args.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

std::string ScreenshotFolderProblem(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  if (folder.empty()) return {};  // the current folder
  std::error_code error;
  // The overload with an error code reports a failed lookup through the status instead of
  // throwing. Links are followed, so a link to a folder passes.
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (!std::filesystem::exists(status)) {
    return "--screenshot " + file.string() + ": the folder '" + folder.string() +
           "' does not exist";
  }
  if (!std::filesystem::is_directory(status)) {
    return "--screenshot " + file.string() + ": '" + folder.string() + "' is not a folder";
  }
  return {};
}

int ReportUsageError(std::string_view message) {
  std::cerr << "lastpiece: " << message << "\nTry 'lastpiece --help'.\n";
  return kUsageErrorStatus;
}

// Written by hand: an option added to ParseOptions, or a changed default, has to be entered here
// too.
std::string UsageText() {
  return "Usage: lastpiece [options]\n"
         "\n"
         "  --headless         run without a window or sound device (fixed 1/60 s frames);\n"
         "                     needs --frames\n"
         "  --frames N         quit after N frames\n"
         "  --screenshot FILE  write a frame as PNG and quit: once the first screen has\n"
         "                     settled, or after N frames with --frames\n"
         "  --set NAME         go from the intro straight to the set easy, intermediate,\n"
         "                     advanced or expert\n"
         "  --puzzle N         go to puzzle N of that set (from 1)\n"
         "  --game-service S   sign in to the local service (saved games in a folder, the\n"
         "                     default) or to none: offline\n"
         "  --saved-games DIR  the local service's folder; by default lastpiece-saved-games\n"
         "                     beside the data folder\n"
         "  --help             show this text\n"
         "  --version          show the version\n";
}

}  // namespace lastpiece
