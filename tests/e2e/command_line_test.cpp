// Both programs' command lines, end to end. The runs have no terminal and no
// KRV_FRONTEND, which a run that went on to start would refuse with exit
// code 1: every answer here is given before the machine starts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/command_run.h"

namespace {

struct Program {
  std::string name;
  std::string binary;
};

const std::vector<Program> Programs = {{"packview", PACKVIEW}, {"appgen", APPGEN}};

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
  for (const Program& program : Programs) {
    for (const char* option : {"-h", "--help"}) {
      SCOPED_TRACE(program.name + " " + option);
      const CommandResult run = RunCommand(program.binary, {option}, {});
      EXPECT_EQ(run.code, 0);
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(run.output.rfind("Usage: " + program.name + " ", 0), 0u) << run.output;
      EXPECT_NE(run.output.find("-h, --help"), std::string::npos);
      EXPECT_NE(run.output.find("-V, --version"), std::string::npos);
      EXPECT_NE(run.output.find("Exit status"), std::string::npos);
    }
  }
}

TEST(CommandLine, VersionIsTheOneTheBuildGives) {
  for (const Program& program : Programs) {
    for (const char* option : {"-V", "--version"}) {
      SCOPED_TRACE(program.name + " " + option);
      const CommandResult run = RunCommand(program.binary, {option}, {});
      EXPECT_EQ(run.code, 0);
      EXPECT_EQ(run.output, program.name + " " + KRV_VERSION + "\n");
      EXPECT_EQ(run.errors, "");
    }
  }
}

// The first argument that is not an answered option is named, whatever
// follows it.
TEST(CommandLine, AnyOtherArgumentIsRefusedInOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"-x"},          {"--help=1"},      {"--version=", "-h"}, {""},
      {"NO-SUCH.ANS"}, {"--bogus", "-h"}, {"--", "-h"},
  };
  for (const Program& program : Programs) {
    for (const std::vector<std::string>& arguments : cases) {
      SCOPED_TRACE(program.name + " " + arguments[0]);
      const CommandResult run = RunCommand(program.binary, arguments, {});
      EXPECT_EQ(run.code, 2);
      EXPECT_EQ(run.output, "");
      EXPECT_EQ(run.errors.rfind(program.name + ": ", 0), 0u) << run.errors;
      const std::string named = arguments[0] == "--" ? arguments[1] : arguments[0];
      EXPECT_NE(run.errors.find("\"" + named + "\""), std::string::npos) << run.errors;
      EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
  }
}

// Short options bundle and long ones may be cut short where that is
// unambiguous, as with every GNU tool; the first question asked is answered.
TEST(CommandLine, OptionsAreReadAsGetoptLongReadsThem) {
  const struct {
    std::vector<std::string> arguments;
    bool usage;  // else the version
  } cases[] = {
      {{"-hV"}, true},
      {{"-Vh"}, false},
      {{"--vers"}, false},
      {{"--he"}, true},
      {{"-V", "--", "-h"}, false},
  };
  for (const Program& program : Programs) {
    for (const auto& c : cases) {
      SCOPED_TRACE(program.name + " " + c.arguments[0]);
      const CommandResult run = RunCommand(program.binary, c.arguments, {});
      EXPECT_EQ(run.code, 0) << run.errors;
      EXPECT_EQ(run.output.starts_with("Usage: "), c.usage) << run.output;
      EXPECT_EQ(run.errors, "");
    }
  }
}

// An unknown letter inside a bundle is named alone.
TEST(CommandLine, AnUnknownLetterInABundleIsNamedAlone) {
  for (const Program& program : Programs) {
    SCOPED_TRACE(program.name);
    const CommandResult run = RunCommand(program.binary, {"-xh"}, {});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.errors.find("unknown option \"-x\""), std::string::npos) << run.errors;
  }
}

// Whatever a name or a setting holds, the line on standard error carries
// no control a terminal would act on: the user's terminal keeps its title
// and its screen.
TEST(CommandLine, ARefusalWritesUntrustedTextWithItsControlsAsHex) {
  const std::string evil =
      "evil \x1b]0;OWNED\a\x1b[2J\xc2\x9b"
      "2J\xff \xc3\xa9.ans";
  const std::string shown = "evil \\x1B]0;OWNED\\x07\\x1B[2J\\xC2\\x9B2J\\xFF \xc3\xa9.ans";
  const struct {
    std::string binary;
    std::vector<std::string> arguments, env;
  } cases[] = {
      {PACKVIEW, {evil}, {}},
      {PACKVIEW, {"--baud", evil}, {}},
      {PACKVIEW, {"--" + evil}, {}},
      {PACKVIEW, {}, {"KRV_FRONTEND=headless", "KRV_BAUD=" + evil}},
      {PACKVIEW, {}, {"KRV_FRONTEND=headless", "KRV_ICE=" + evil}},
      {APPGEN, {}, {"KRV_FRONTEND=" + evil}},
      {APPGEN, {evil}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binary + (c.arguments.empty() ? c.env.back() : c.arguments.back()));
    const CommandResult run = RunCommand(c.binary, c.arguments, c.env);
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.errors.find(shown), std::string::npos) << run.errors;
    const std::string line = run.errors.substr(0, run.errors.size() - 1);
    EXPECT_EQ(line.find_first_of(std::string("\x00\x1b\x07\x7f\x9b\xff", 6)), std::string::npos)
        << line;
    EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << line;
  }
}

// A full standard output is a failure to answer, not a silent success.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  for (const Program& program : Programs) {
    for (const char* option : {"-h", "-V"}) {
      SCOPED_TRACE(program.name + " " + option);
      const CommandResult run =
          RunCommand("/bin/sh", {"-c", "exec \"$0\" \"$1\" > /dev/full", program.binary, option},
                     {});
      EXPECT_EQ(run.code, 1);
    }
  }
}

}  // namespace
