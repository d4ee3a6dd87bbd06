#pragma once
// The answers both programs give on their command line, before the machine
// starts and before the terminal is touched.

#include <string_view>

// "program version" and a new line on standard output, exit code 0.
[[noreturn]] void AnswerVersion(const char* programName);

// text on standard output, exit code 0 (1 when it cannot be written).
[[noreturn]] void AnswerUsage(std::string_view text);

// One line "program: why "argument" (hint)" on standard error, exit code 2.
[[noreturn]] void RefuseArgument(const char* programName, std::string_view why,
                                 std::string_view argument, std::string_view hint);
