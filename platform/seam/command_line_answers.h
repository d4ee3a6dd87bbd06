#pragma once
// The answers both programs give on their command line, before the machine
// starts and before the terminal is touched. The host writes them and ends
// the process (platform/host/shared/command_line_answers.cpp).

#include <string_view>

// "program version" and a new line on standard output, exit code 0.
[[noreturn]] void AnswerVersion(const char* programName);

// text on standard output, exit code 0 (1 when it cannot be written).
[[noreturn]] void AnswerUsage(std::string_view text);

// One line "program: why "argument" (hint)" on standard error, exit code 2.
[[noreturn]] void RefuseArgument(const char* programName, std::string_view why,
                                 std::string_view argument, std::string_view hint);

// The refusal of the option getopt_long has just answered '?' or ':' for
// with shortOptions (none taking a value) after a ':', named as it was
// typed: a long option whole, a short one as "-x". Long options without a
// short form have values of 256 and up.
[[noreturn]] void RefuseOption(const char* programName, int answer, char** argv,
                               std::string_view shortOptions, std::string_view hint);
