/*
 * Prints one answer to the command line and ends the process with its exit code. The version goes
 * out through AnswerUsage, so both share its check of the output.
 */
#include "platform/pc/command_line_answers.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "korvane_version.h"

namespace {

int Size(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

void AnswerVersion(const char* programName) {
  AnswerUsage(std::string(programName) + " " + KorvaneVersion + "\n");
}

void AnswerUsage(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Output is buffered, so a failed write may show only at the flush.
  std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
}

void RefuseArgument(const char* programName, std::string_view why, std::string_view argument,
                    std::string_view hint) {
  std::fprintf(stderr, "%s: %.*s \"%.*s\" (%.*s)\n", programName, Size(why), why.data(),
               Size(argument), argument.data(), Size(hint), hint.data());
  std::exit(2);
}
