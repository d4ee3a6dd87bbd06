#pragma once
// Runs a real binary with arguments, standard input on /dev/null, and
// collects its exit code and everything it wrote to standard output and
// standard error.

#include <string>
#include <vector>

struct CommandResult {
  int code = -1;  // the exit code, or 128 + the signal that ended it
  std::string output;
  std::string errors;
};

// env holds NAME=value entries: the whole environment of the program.
CommandResult RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& env, const std::string& directory = ".");
