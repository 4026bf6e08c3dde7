/*
 * Gives a test its own temporary content folder, a reset localization state and a log sink that
 * stores lines in memory. A test writes JSON files below the folder, starts loading from it, and
 * then checks results and captured lines. The settings and the sink are shared by the whole
 * process, so SetUp and TearDown both reset them to keep tests independent.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/localization_settings.h"
#include "engine/log/log.h"

namespace engine::localization_testing {

// A private content folder, a clean localization state and the log lines of each test.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizationSettings::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs of the same test in separate folders.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    // Parameterized suites and tests have a slash in their names, which would otherwise make
    // nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / ("lp-loc-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "strings");
    previousSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
      logged_.push_back({level, std::string(line)});
    });
  }

  void TearDown() override {
    // The installed sink captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    Log::SetSink(previousSink_);
    LocalizationSettings::Reset();
    std::filesystem::remove_all(dir_);
  }

  void Write(const std::filesystem::path& relative, std::string_view text) {
    // The temporary stream closes at the end of the statement, so the text can be read by the next
    // call.
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }

  // English, Portuguese and Spanish with a few entries: "menu/play" everywhere, "menu/quit" only
  // in English, "menu/coins" with an argument.
  void WriteThreeLocales() {
    Write("locales.json",
          R"([{"code": "en", "title": "English"}, {"code": "pt", "title": "Português"},
              {"code": "es", "title": "Español"}])");
    Write("strings/en.json", R"({"locale": "en", "name": "English", "tables": {"menu": {
           "play": "Play", "quit": "Quit", "coins": "{0:N0} coins"}}})");
    Write("strings/pt.json", R"({"locale": "pt", "name": "Português", "tables": {"menu": {
           "play": "Jogar", "coins": "{0:N0} moedas"}}})");
    Write("strings/es.json", R"({"locale": "es", "name": "Español", "tables": {"menu": {
           "play": "Jugar", "coins": "{0:N0} monedas"}}})");
  }

  InitializationOperation& InitializeThreeLocales() {
    WriteThreeLocales();
    return LocalizationSettings::Initialize(dir_);
  }

  // How many logged lines contain the fragment.
  int LoggedCount(std::string_view fragment) const {
    int count = 0;
    // The comparison adds 0 or 1, so a line holding the fragment twice counts once.
    for (const auto& entry : logged_) count += entry.line.find(fragment) != std::string::npos;
    return count;
  }

  struct Logged {
    LogLevel level;
    std::string line;
  };

  std::filesystem::path dir_;
  std::vector<Logged> logged_;
  Log::Sink previousSink_;
};

}  // namespace engine::localization_testing
