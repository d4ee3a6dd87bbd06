/*
 * Runs a program in a forked child whose output and errors go to two temporary files, waits for it
 * to end, and only then reads both files back whole.
 */
#include "tests/support/command_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "tests/support/program_run.h"

namespace {

// Files rather than pipes: a program may fill either stream while the other
// is being read.
std::string ReadBack(std::FILE* file) {
  std::string bytes;
  // The child wrote through the same open file, which leaves the shared position at the end of its
  // output.
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

}  // namespace

CommandResult RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& env, const std::string& directory) {
  std::FILE* output = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  if (!output || !errors) throw std::runtime_error("tmpfile");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(::fileno(output), 1);
    ::dup2(::fileno(errors), 2);
    // A directory that cannot be entered shows up as exit code 126.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ExecProgram(binary, arguments, env);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  CommandResult result;
  // A program ended by signal 9 gives 137.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.output = ReadBack(output);
  result.errors = ReadBack(errors);
  return result;
}
