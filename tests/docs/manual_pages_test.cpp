// The manual pages in docs/man: clean roff that man renders without a
// warning, and complete: every setting the programs read from the
// environment and every option the viewer's usage lists has its entry.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string Source = KRV_SOURCE_DIR;
// The order matters: the last test pairs Pages[0] with PACKVIEW and Pages[1] with APPGEN.
const std::vector<std::string> Pages = {Source + "/docs/man/packview.1",
                                        Source + "/docs/man/appgen.1"};
const std::vector<std::string> Path = {"PATH=/usr/bin:/bin"};

bool Have(const std::string& tool) {
  // command -v is built into the shell, hence /bin/sh. The name is pasted into the script
  // unquoted, so it has to be a plain word.
  return RunCommand("/bin/sh", {"-c", "command -v " + tool}, Path).code == 0;
}

// The KRV_ settings the programs' sources read with getenv.
std::set<std::string> SettingsRead() {
  std::set<std::string> names;
  // Only a literal call such as getenv("KRV_KEYS") matches; a name passed in a variable is not
  // seen. The re delimiter is needed because the pattern itself contains )".
  const std::regex read(R"re(getenv\("(KRV_[A-Z0-9_]+)"\))re");
  for (const char* dir : {"platform", "packview", "appgen"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Source + "/" + dir)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string text = ReadFileBytes(entry.path().string());
      // The iterator keeps pointers into text and read, so both are named objects that outlive the
      // loop.
      for (std::sregex_iterator it(text.begin(), text.end(), read), end; it != end; ++it)
        names.insert((*it)[1]);
    }
  }
  return names;
}

// roff writes a hyphen in a name as \-; the words as a reader looks for them.
std::string Unescaped(std::string text) {
  // Erasing one character takes the backslash and leaves the hyphen: \-\-help becomes --help in
  // two rounds.
  for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(ManualPages, GroffAndManRenderThemWithoutAWarning) {
  if (!Have("groff") || !Have("man")) GTEST_SKIP() << "groff or man is not installed";
  for (const std::string& page : Pages) {
    SCOPED_TRACE(page);
    // -z drops the formatted page and -ww turns the warnings on, so what is left to capture is
    // complaints.
    const CommandResult groff = RunCommand("/usr/bin/groff", {"-ww", "-z", "-man", page}, Path);
    EXPECT_EQ(groff.code, 0);
    EXPECT_EQ(groff.errors, "");
    // The page travels as $0, so its path needs no quoting inside the script.
    const CommandResult man =
        RunCommand("/bin/sh", {"-c", "man --warnings -l \"$0\"", page},
                   {"PATH=/usr/bin:/bin", "MANWIDTH=80", "MAN_KEEP_FORMATTING="});
    EXPECT_EQ(man.code, 0);
    EXPECT_EQ(man.errors, "");
    // A newline on both sides asks for the heading alone on its line from the first column, not
    // the word somewhere in the text.
    for (const char* section : {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "ENVIRONMENT",
                                "FILES", "EXIT STATUS", "EXAMPLES"})
      EXPECT_NE(man.output.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
  }
}

TEST(ManualPages, EverySettingTheProgramsReadIsDocumented) {
  const std::set<std::string> settings = SettingsRead();
  // With an empty set the loops below would check nothing and pass.
  ASSERT_GE(settings.size(), 10u) << "the sources were not found";
  const std::string usage = RunCommand(PACKVIEW, {"--help"}, {}).output;
  for (const std::string& page : Pages) {
    const std::string text = Unescaped(ReadFileBytes(page));
    // The newline after the name keeps a longer setting that begins the same way from standing in
    // for this one.
    for (const std::string& name : settings)
      EXPECT_NE(text.find(".B " + name + "\n"), std::string::npos)
          << name << " has no entry in " << page;
    for (const char* other : {"COLORTERM", "TERM", "SDL_VIDEODRIVER"})
      EXPECT_NE(text.find(other), std::string::npos) << other << " in " << page;
  }
  for (const std::string& name : settings)
    EXPECT_NE(usage.find(name), std::string::npos) << name << " in --help";
}

TEST(ManualPages, EveryOptionOfTheUsageIsDocumented) {
  const std::vector<std::pair<std::string, std::string>> programs = {{PACKVIEW, Pages[0]},
                                                                     {APPGEN, Pages[1]}};
  for (const auto& [binary, page] : programs) {
    const std::string usage = RunCommand(binary, {"--help"}, {}).output;
    const std::string text = Unescaped(ReadFileBytes(page));
    // Groups 1 and 2 are the short and long spelling on one line, group 3 a long option alone.
    // Both forms must start two spaces in.
    const std::regex option(R"(\n  (-[a-zA-Z]), (--[a-z-]+)|\n  (--[a-z-]+))");
    int found = 0;
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
      for (int group = 1; group <= 3; ++group) {
        if (!(*it)[group].matched) continue;
        ++found;
        EXPECT_NE(text.find((*it)[group].str()), std::string::npos)
            << (*it)[group] << " in " << page;
      }
    }
    // Spellings are counted, not lines: "-h, --help" adds two. The floor catches a usage text
    // whose layout the pattern no longer fits.
    EXPECT_GE(found, 4) << usage;
  }
}

}  // namespace
