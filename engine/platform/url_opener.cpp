/*
 * Checks an address and hands it to the desktop's browser. OpenUrl runs IsOpenableUrl before it
 * picks a launcher, so a replaced launcher sees only accepted addresses too.
 */
#include "engine/platform/url_opener.h"

#include <cctype>
#include <utility>

#include "engine/log/log.h"
#include "engine/platform/process_launcher.h"

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

UrlLauncher& CurrentLauncher() {
  static UrlLauncher launcher;
  return launcher;
}

bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The cast matters: isalnum is undefined for negative char values. '%' passes here, and
// IsOpenableUrl checks the digits after it.
bool IsUrlCharacter(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
  return kAllowed.find(c) != std::string_view::npos;
}

// Only the text is lowered, so the prefix has to be given in lowercase.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty()) return false;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (!IsUrlCharacter(url[i])) return false;
    // The length test comes first so that a '%' near the end, as in "%4", is refused without
    // reading past the text.
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) {
      return false;
    }
  }
  return true;
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    // The address itself stays out of the log: it is outside text.
    Log::Warning("refused to open an address that is not a plain http(s) URL");
    return false;
  }
  std::vector<std::string> argv{"xdg-open", std::string(url)};
  const UrlLauncher& launcher = CurrentLauncher();
  bool started = launcher ? launcher(argv) : LaunchDetached(argv);
  if (!started) Log::Warning("could not start xdg-open to open an address");
  return started;
}

void SetUrlLauncher(UrlLauncher launcher) {
  CurrentLauncher() = std::move(launcher);
}

}  // namespace engine
