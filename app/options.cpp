#include "options.h"

#include <charconv>
#include <vector>

namespace lastpiece {
namespace {

std::optional<int> PositiveInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value <= 0) return std::nullopt;
  return value;
}

std::optional<Difficult> SetNamed(std::string_view name) {
  if (name == "easy") return Difficult::Easy;
  if (name == "intermediate") return Difficult::Intermediate;
  if (name == "advanced") return Difficult::Advanced;
  if (name == "expert") return Difficult::Expert;
  return std::nullopt;
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  const auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  bool setGiven = false;
  bool puzzleGiven = false;
  bool serviceGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--headless") {
      if (o.headless) return fail("--headless given twice");
      o.headless = true;
    } else if (arg == "--frames") {
      if (o.frames) return fail("--frames given twice");
      if (!hasValue) return fail("--frames needs a number of frames");
      o.frames = PositiveInt(args[++i]);
      if (!o.frames) {
        return fail("--frames needs a positive whole number, not '" + std::string(args[i]) + "'");
      }
    } else if (arg == "--screenshot") {
      if (o.screenshot) return fail("--screenshot given twice");
      if (!hasValue || args[i + 1].empty()) return fail("--screenshot needs a file name");
      o.screenshot = std::string(args[++i]);
    } else if (arg == "--set") {
      if (setGiven) return fail("--set given twice");
      if (!hasValue) return fail("--set needs easy, intermediate, advanced or expert");
      const std::optional<Difficult> set = SetNamed(args[++i]);
      if (!set) {
        return fail("--set needs easy, intermediate, advanced or expert, not '" +
                    std::string(args[i]) + "'");
      }
      o.startSet = *set;
      setGiven = true;
    } else if (arg == "--puzzle") {
      if (puzzleGiven) return fail("--puzzle given twice");
      if (!hasValue) return fail("--puzzle needs a puzzle number");
      const std::optional<int> number = PositiveInt(args[++i]);
      if (!number) {
        return fail("--puzzle needs a positive whole number, not '" + std::string(args[i]) + "'");
      }
      o.startPuzzle = *number;
      puzzleGiven = true;
    } else if (arg == "--game-service") {
      if (serviceGiven) return fail("--game-service given twice");
      if (!hasValue) return fail("--game-service needs local or offline");
      const std::string_view name = args[++i];
      if (name != "local" && name != "offline") {
        return fail("--game-service needs local or offline, not '" + std::string(name) + "'");
      }
      o.gameService = name == "local" ? GameServiceChoice::Local : GameServiceChoice::Offline;
      serviceGiven = true;
    } else if (arg == "--saved-games") {
      if (o.savedGames) return fail("--saved-games given twice");
      if (!hasValue || args[i + 1].empty()) return fail("--saved-games needs a folder");
      o.savedGames = std::string(args[++i]);
    } else if (arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else {
      return fail("unknown option '" + std::string(arg) + "'");
    }
  }
  if (o.headless && o.screenshot) return fail("--screenshot needs a window; drop --headless");
  o.puzzleChosen = setGiven || puzzleGiven;
  if (o.savedGames && o.gameService != GameServiceChoice::Local) {
    return fail("--saved-games needs the local game service");
  }
  return parsed;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

std::string UsageText() {
  return "Usage: lastpiece [options]\n"
         "\n"
         "  --headless         run without a window or sound device (fixed 1/60 s frames)\n"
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
