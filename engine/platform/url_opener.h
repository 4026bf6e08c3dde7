#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Runs a program with the given argv; true when it started.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Whether the text is an http or https address that may be handed to the browser: a scheme of
// "http://" or "https://" (any case), a host, and only the characters a URL may hold (printable
// ASCII, no spaces, double quotes, angle brackets or backslashes; '%' then two hex digits).
bool IsOpenableUrl(std::string_view url);

// Opens the address in the desktop's browser by running xdg-open with the URL as its single
// argument (never through a shell). False, with a log line, when the address is refused or the
// launcher fails.
bool OpenUrl(std::string_view url);

// Replaces the program launcher (tests); an empty one restores the real one.
void SetUrlLauncher(UrlLauncher launcher);

}  // namespace engine
