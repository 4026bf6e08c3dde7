/*
 * Turns a JSON language list into registry assets: a LanguageConfigSO for each entry, collected in
 * file order by one LocaleLibrarySO. LoadLocaleLibrary walks the entries while the helpers above
 * it check locales, colours and flag shapes. Each helper receives a path such as
 * languages[1].flags[0] and extends it as it descends, so an error points at the faulty spot. A
 * flag is parsed into a FlagDesign first and then wrapped in a sprite that draws it by code at a
 * given scale.
 */
#include "shell/locale_library_content.h"

#include <memory>
#include <string>

#include "engine/assets/asset_registry.h"
#include "engine/render2d/picture_source.h"
#include "engine/render2d/texture.h"
#include "puzzle/content_json.h"
#include "shell/flag_picture.h"
#include "shell/language_config_so.h"

namespace lastpiece {
namespace {

// A flag's size at scale 1, in canvas units (3:2).
constexpr int kFlagWidth = 96;
constexpr int kFlagHeight = 64;
// Matches the two icon slots of a LanguageConfigSO, flagIcon01 and flagIcon02; a higher limit
// needs more slots there.
constexpr std::size_t kMaxFlags = 2;
// Inclusive upper bound. The error text prints it as an integer, so a fractional bound would be
// shown cut off.
constexpr double kMaxStripeWeight = 1000;

// Names match exactly, so "english" is rejected. A new language needs its own line here as well as
// its enum value.
Locales ParseLocale(const std::string& name, const std::string& where, const std::string& source) {
  if (name == "English") return Locales::English;
  if (name == "Portuguese") return Locales::Portuguese;
  if (name == "Spanish") return Locales::Spanish;
  ThrowContentError(source, where + ".locale \"" + name + "\" is not a language of the game");
}

// An empty list passes and gives an empty vector; the stripes branch of ParseFlag rejects that
// case itself.
std::vector<engine::Color> ParseColors(const nlohmann::json& list, const std::string& where,
                                       const std::string& source) {
  if (!list.is_array()) ThrowContentError(source, where + " is not a list of colours");
  std::vector<engine::Color> colors;
  for (const nlohmann::json& c : list) {
    if (!c.is_string()) ThrowContentError(source, where + " holds a value that is not a colour");
    colors.push_back(ParseContentColor(c.get<std::string>(), where, source));
  }
  return colors;
}

// The keys are tried in the order stripes, cross, diamond and the first one present decides, so a
// flag holding both "stripes" and "cross" is read as stripes. The stripes branch leaves kind at
// the default of FlagDesign; the other two set it.
FlagDesign ParseFlag(const nlohmann::json& flag, const std::string& where,
                     const std::string& source) {
  FlagDesign design;
  if (flag.contains("stripes")) {
    const nlohmann::json& stripes = flag.at("stripes");
    const std::string inner = where + ".stripes";
    const std::string direction = RequireString(stripes, "direction", inner, source);
    if (direction != "horizontal" && direction != "vertical") {
      ThrowContentError(source, inner + ".direction \"" + direction + "\" is not a direction");
    }
    design.direction = direction == "vertical" ? FlagDesign::Direction::Vertical
                                               : FlagDesign::Direction::Horizontal;
    design.colors =
        ParseColors(RequireMember(stripes, "colors", inner, source), inner + ".colors", source);
    if (stripes.contains("weights")) {
      // Zero is refused along with negative weights, while 1000 itself still passes. The is_number
      // test has to come first, because get<double> throws its own error on text.
      for (const nlohmann::json& w : stripes.at("weights")) {
        // Checked before the narrowing to float; far larger weights sum to infinity.
        if (!w.is_number() || w.get<double>() <= 0 || w.get<double>() > kMaxStripeWeight) {
          ThrowContentError(source, inner +
                                        ".weights holds a value that is not above 0 and at most " +
                                        std::to_string(static_cast<int>(kMaxStripeWeight)));
        }
        design.weights.push_back(w.get<float>());
      }
    }
    if (design.colors.empty()) ThrowContentError(source, inner + ".colors is empty");
    return design;
  }
  if (flag.contains("cross")) {
    const nlohmann::json& cross = flag.at("cross");
    const std::string inner = where + ".cross";
    design.kind = FlagDesign::Kind::Cross;
    // Position alone tells the colours apart once they are in the vector: field first, then cross.
    // The diamond branch likewise stores field, diamond, disc.
    design.colors = {RequireColor(cross, "field", inner, source),
                     RequireColor(cross, "cross", inner, source)};
    return design;
  }
  if (flag.contains("diamond")) {
    const nlohmann::json& diamond = flag.at("diamond");
    const std::string inner = where + ".diamond";
    design.kind = FlagDesign::Kind::Diamond;
    design.colors = {RequireColor(diamond, "field", inner, source),
                     RequireColor(diamond, "diamond", inner, source),
                     RequireColor(diamond, "disc", inner, source)};
    return design;
  }
  // A flag that is not a JSON object ends here too, since contains answers false for it.
  ThrowContentError(source, where + " is neither stripes, a cross nor a diamond");
}

// The design is moved into the lambda, so the picture can be drawn long after this call has
// returned. Sizes are cut to whole pixels: scale 1.5 gives 144 x 96, and scale 1.3 gives 124 x 83
// from 124.8 x 83.2.
engine::SpritePtr FlagSprite(const std::string& name, FlagDesign design) {
  auto render = [design = std::move(design)](float scale) {
    return DrawFlag(design, static_cast<int>(kFlagWidth * scale),
                    static_cast<int>(kFlagHeight * scale));
  };
  return engine::MakeSprite(engine::Texture::FromSource(
      name, kFlagWidth, kFlagHeight, std::make_shared<engine::PictureFunction>(std::move(render))));
}

}  // namespace

LocaleLibrarySO& LoadLocaleLibrary(engine::AssetRegistry& registry,
                                   const std::filesystem::path& file) {
  const std::string source = file.string();
  const nlohmann::json json = ReadContentJson(file);
  const nlohmann::json& languages = RequireMember(json, "languages", "the file", source);
  if (!languages.is_array()) ThrowContentError(source, "languages is not a list");

  // Created only after the list has proved to be an array, so a file that fails the checks above
  // registers no library.
  auto& library = registry.Create<LocaleLibrarySO>("LocaleLibrarySO");
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const nlohmann::json& entry = languages[i];
    const std::string where = "languages[" + std::to_string(i) + "]";
    const Locales locale =
        ParseLocale(RequireString(entry, "locale", where, source), where, source);
    // The locale is parsed before this, so an entry with an unknown language creates no config.
    // The asset name carries the entry's index, which keeps two entries with the same title apart.
    auto& config = registry.Create<LanguageConfigSO>("LanguageConfigSO " + std::to_string(i));
    config.locale = locale;
    config.title = RequireString(entry, "title", where, source);
    // Flags are optional; without them both icon slots keep their defaults, and with one flag the
    // second slot does.
    if (entry.contains("flags")) {
      const nlohmann::json& flags = entry.at("flags");
      if (!flags.is_array() || flags.size() > kMaxFlags) {
        ThrowContentError(source, where + ".flags is not a list of at most two flags");
      }
      for (std::size_t f = 0; f < flags.size(); ++f) {
        const std::string flagWhere = where + ".flags[" + std::to_string(f) + "]";
        // Uses config.title, which must be set by now: the second flag of "Spanish" is named
        // "Spanish flag 2".
        engine::SpritePtr sprite = FlagSprite(config.title + " flag " + std::to_string(f + 1),
                                              ParseFlag(flags[f], flagWhere, source));
        (f == 0 ? config.flagIcon01 : config.flagIcon02) = std::move(sprite);
      }
    }
    // Reached only when the whole entry has parsed. Entries are not merged, so a locale listed
    // twice gives two configs.
    library.languageConfigs.push_back(&config);
  }
  return library;
}

}  // namespace lastpiece
