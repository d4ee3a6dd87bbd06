#include "platform/seam/command_line_answers.h"

#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <string>

#include "korvane_version.h"
#include "platform/host/shared/host_process.h"

void AnswerVersion(const char* programName) {
  AnswerUsage(std::string(programName) + " " + KorvaneVersion + "\n");
}

void AnswerUsage(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
}

// The argument is written printable (docs/quirks.md).
void RefuseArgument(const char* programName, std::string_view why, std::string_view argument,
                    std::string_view hint) {
  WriteErrorLine(std::string(programName) + ": " + std::string(why) + " \"" +
                 std::string(argument) + "\" (" + std::string(hint) + ")");
  std::exit(2);
}

void RefuseOption(const char* programName, int answer, char** argv, std::string_view shortOptions,
                  std::string_view hint) {
  // The option is named as typed (docs/quirks.md). getopt_long leaves
  // optopt 0 for an unknown long option and the value of
  // a known one it refuses. One of the short letters can only be refused in
  // its long form, given a value; any other letter is an unknown short
  // option, perhaps inside a bundle.
  const bool shortOption = optopt > 0 && optopt < 256 &&
                           shortOptions.find(static_cast<char>(optopt)) == std::string_view::npos;
  const std::string named =
      shortOption ? std::string("-") + static_cast<char>(optopt) : argv[optind - 1];
  RefuseArgument(programName,
                 answer == ':'                 ? "a value must follow"
                 : optopt != 0 && !shortOption ? "takes no value"
                                               : "unknown option",
                 named, hint);
}
