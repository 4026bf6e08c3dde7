/*
 * Finds includes that break the layer rules by reading sources as plain text, without
 * preprocessing them. FindFaults collects and sorts the source files, ScanFile reads each one line
 * by line, ParseInclude picks out the header, and Check turns a forbidden pair of file and header
 * into a message. The rules compare path prefixes, so file names must be relative to the root and
 * use '/' separators.
 */
#include "layering.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>

namespace layering {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 7> kTopFolders = {"engine", "src",   "app", "tools",
                                                         "tests",  "bench", "fuzz"};
constexpr std::array<std::string_view, 5> kSourceExtensions = {".h", ".hpp", ".cpp", ".cc", ".cxx"};
// Matched as prefixes: "SDL" covers both SDL.h and SDL_ttf.h.
constexpr std::array<std::string_view, 5> kPlatformPrefixes = {"SDL", "SDL2/", "curl/", "openssl/",
                                                               "gcrypt.h"};

// substr shortens its count at the end of the text, so a text shorter than the prefix simply
// compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsSource(const fs::path& path) {
  const std::string extension = path.extension().string();
  return std::find(kSourceExtensions.begin(), kSourceExtensions.end(), extension) !=
         kSourceExtensions.end();
}

bool IsPlatformHeader(std::string_view header) {
  return std::any_of(kPlatformPrefixes.begin(), kPlatformPrefixes.end(),
                     [&](std::string_view prefix) { return StartsWith(header, prefix); });
}

// The tree's root is on the include path too, so "src/screens/x.h" names "screens/x.h".
std::string_view WithinGame(std::string_view header) {
  return StartsWith(header, "src/") ? header.substr(4) : header;
}

bool MayIncludePlatform(std::string_view file) {
  return StartsWith(file, "engine/") || StartsWith(file, "tests/engine/") ||
         StartsWith(file, "bench/");
}

// What a fault in `file` including `header` (quoted or in angle brackets) is, or "" for none.
std::string Check(std::string_view file, std::string_view header, bool quoted) {
  // Tested before the quoting, so a platform header is caught in quotes as well as in angle
  // brackets. The first rule that matches returns, giving at most one fault per include.
  if (IsPlatformHeader(header) && !MayIncludePlatform(file)) {
    return "platform header <" + std::string(header) + "> outside engine/";
  }
  // The remaining rules concern the tree's own headers, which are recognised by their quotes.
  if (!quoted) return "";
  if (StartsWith(file, "engine/") && !StartsWith(header, "engine/")) {
    return "engine/ includes \"" + std::string(header) + "\" from outside engine/";
  }
  if (StartsWith(file, "src/") && StartsWith(header, "app/")) {
    return "game code includes the app's \"" + std::string(header) + "\"";
  }
  // Files in src/screens/ may include each other; the header is normalised first so that both
  // spellings of a screens path are caught.
  if (StartsWith(file, "src/") && !StartsWith(file, "src/screens/") &&
      StartsWith(WithinGame(header), "screens/")) {
    return "game code includes the screen data \"" + std::string(header) + "\"";
  }
  return "";
}

// The header is a view into the parsed line and is valid only while that line's text is unchanged.
struct Include {
  std::string_view header;
  bool quoted;
};

std::string_view SkipSpace(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The header a line includes, when it is an #include line. Written by hand: std::regex sets off
// a false -Wmaybe-uninitialized in g++ 12 under the sanitizers.
std::optional<Include> ParseInclude(std::string_view line) {
  line = SkipSpace(line);
  if (!StartsWith(line, "#")) return std::nullopt;
  // Blanks may stand on either side of the '#', so "  #  include <x.h>" is recognised too.
  line = SkipSpace(line.substr(1));
  if (!StartsWith(line, "include")) return std::nullopt;
  line = SkipSpace(line.substr(std::string_view("include").size()));
  if (line.empty() || (line[0] != '<' && line[0] != '"')) return std::nullopt;
  const bool quoted = line[0] == '"';
  line = line.substr(1);
  // For "a/b.h" the text after the opening quote is a/b.h", so end is 5 and the header a/b.h. An
  // empty name or a missing closing mark yields no include.
  const std::size_t end = line.find_first_of(">\"");
  if (end == 0 || end == std::string_view::npos) return std::nullopt;
  return Include{line.substr(0, end), quoted};
}

void ScanFile(const fs::path& path, const std::string& file, std::vector<Fault>& faults) {
  std::ifstream in(path);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const std::optional<Include> include = ParseInclude(text);
    if (!include) continue;
    // Check copies the header into its message, so nothing refers to the text buffer once the next
    // line overwrites it.
    std::string message = Check(file, include->header, include->quoted);
    if (!message.empty()) faults.push_back({file, line, std::move(message)});
  }
}

}  // namespace

std::vector<Fault> FindFaults(const fs::path& root) {
  std::vector<fs::path> files;
  for (std::string_view top : kTopFolders) {
    const fs::path folder = root / top;
    // A tree need not have every top folder; iterating over a missing one would throw.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
  }
  // Directory iteration has no specified order, so sorting is what makes the order of faults
  // repeatable.
  std::sort(files.begin(), files.end());
  std::vector<Fault> faults;
  for (const fs::path& path : files) {
    ScanFile(path, fs::relative(path, root).generic_string(), faults);
  }
  return faults;
}

std::string Describe(const Fault& fault) {
  return fault.file + ":" + std::to_string(fault.line) + ": " + fault.message;
}

}  // namespace layering
