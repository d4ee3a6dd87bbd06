/*
 * Starts a child with fork and execve, its standard error on a pipe and its other standard streams
 * on /dev/null, and collects it once: Wait drains the pipe, reaps the child and keeps the result
 * for later calls. RunProgram does the start and the wait in one call. The file and temporary
 * directory helpers below stand apart from this.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

void ExecProgram(const std::string& binary, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& env) {
  // The arrays only borrow the strings' characters, which stay alive until execve has replaced the
  // process; argv[0] is the binary's path.
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  ::execve(binary.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

ProgramRun::ProgramRun(const std::string& binary, const std::vector<std::string>& env,
                       const std::string& directory) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    // _exit leaves without running the exit handlers copied from the parent; 126 tells a bad
    // directory from the 127 of a failed exec.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ExecProgram(binary, {}, env);
  }
  ::close(fds[1]);
  errorPipe_ = fds[0];
}

ProgramRun::~ProgramRun() {
  // A negative exitCode_ means the child has not been reaped yet; it is killed first so that Wait
  // cannot hang on it.
  if (exitCode_ < 0 && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

int ProgramRun::Wait() {
  if (exitCode_ >= 0) return exitCode_;
  char buffer[4096];
  // Read to the end before wait4: a child that fills the pipe would block, and waiting first would
  // then never finish.
  for (ssize_t n; (n = ::read(errorPipe_, buffer, sizeof buffer)) > 0;) errors_.append(buffer, n);
  ::close(errorPipe_);
  int status = 0;
  struct rusage usage {};
  ::wait4(pid_, &status, 0, &usage);
  peakKib_ = usage.ru_maxrss;
  // A child ended by SIGKILL (9) gives 128 + 9 = 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

int RunProgram(const std::string& binary, const std::vector<std::string>& env, std::string* errors,
               const std::string& directory) {
  ProgramRun run(binary, env, directory);
  const int code = run.Wait();
  if (errors) *errors = run.Errors();
  return code;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  const std::filesystem::path file(path);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write also shows here, as the stream keeps its error state.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir() {
  // mkdtemp replaces the six X in place, so the pattern then holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "krv-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
