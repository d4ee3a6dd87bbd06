#pragma once
// Runs a real binary as a user would start it, with an environment and a
// start directory of the test's own, and collects its exit code and what it
// wrote to standard error.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

class ProgramRun {
 public:
  // env holds NAME=value entries: the whole environment of the program.
  ProgramRun(const std::string& binary, const std::vector<std::string>& env,
             const std::string& directory = ".");
  ProgramRun(const ProgramRun&) = delete;
  ~ProgramRun();

  // Waits for the end; the exit code, or 128 + the signal that ended it.
  int Wait();
  const std::string& Errors() const { return errors_; }
  // The largest resident set the program had, in KiB, once it has ended.
  long PeakKib() const { return peakKib_; }

 private:
  pid_t pid_ = -1;
  int errorPipe_ = -1;
  std::string errors_;
  int exitCode_ = -1;
  long peakKib_ = 0;
};

// In a child after fork: becomes binary with these arguments and env as its
// whole environment; exit code 127 when it cannot.
[[noreturn]] void ExecProgram(const std::string& binary, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& env);

// Runs to the end: the exit code.
int RunProgram(const std::string& binary, const std::vector<std::string>& env,
               std::string* errors = nullptr, const std::string& directory = ".");

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Writes the file whole, with the directories on its way; throws when it
// cannot.
void WriteFileBytes(const std::string& path, std::string_view bytes);

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  ~TempDir();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
