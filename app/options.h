#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "puzzle/difficult.h"

namespace lastpiece {

// Which game service the game signs in to.
enum class GameServiceChoice { Local, Offline };

// What the command line asks for.
struct Options {
  bool headless = false;                  // no window, no audio device, fixed 1/60 s frames
  std::optional<int> frames;              // quit after this many frames
  std::optional<std::string> screenshot;  // PNG file for one frame, then quit
  bool puzzleChosen = false;              // --set or --puzzle: a puzzle follows the intro
  Difficult startSet = Difficult::Easy;   // that puzzle's set
  int startPuzzle = 1;                    // its 1-based number in startSet
  GameServiceChoice gameService = GameServiceChoice::Local;
  std::optional<std::string> savedGames;  // the local service's folder; else beside the data folder
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

// The arguments after the program name.
ParsedOptions ParseOptions(std::span<const std::string_view> args);
ParsedOptions ParseOptions(int argc, const char* const* argv);

// What is wrong with the folder a screenshot is to be written into (it must exist, so the run
// is refused before a window opens); empty when nothing is.
std::string ScreenshotFolderProblem(const std::filesystem::path& file);

// The exit status of a command line that was not understood.
inline constexpr int kUsageErrorStatus = 2;

// Reports a command-line mistake on stderr with the hint to --help; returns kUsageErrorStatus.
int ReportUsageError(std::string_view message);

// The --help text.
std::string UsageText();

}  // namespace lastpiece
