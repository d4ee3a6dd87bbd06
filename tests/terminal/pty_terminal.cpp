/*
 * Runs a program on a pseudo-terminal and keeps the master end, through which output, input, size
 * and settings all pass. The constructor sets the size and notes the settings before it forks, so
 * the program finds both in place. Output gathers only while WaitForOutput or Wait is reading, and
 * stays available after the end.
 */
#include "tests/terminal/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tests/support/program_run.h"

PtyTerminal::PtyTerminal(const std::string& binary, const std::vector<std::string>& env,
                         int columns, int rows) {
  // Close-on-exec keeps the master out of the program, which would otherwise hold its own
  // terminal's far end.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
    throw std::runtime_error("posix_openpt");
  const std::string slave = ::ptsname(master_);
  Resize(columns, rows);
  before_ = Settings();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    ::setsid();
    // The first terminal a session leader opens becomes its controlling one.
    const int fd = ::open(slave.c_str(), O_RDWR);
    if (fd < 0) ::_exit(126);
    ::dup2(fd, 0);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    // With standard streams closed in the parent, fd may itself be 0, 1 or 2 and must stay open.
    if (fd > 2) ::close(fd);
    ExecProgram(binary, {}, env);
  }
}

PtyTerminal::~PtyTerminal() {
  // A negative exitCode_ means the child has not been reaped, so pid_ still names it.
  if (exitCode_ < 0 && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  if (master_ >= 0) ::close(master_);
}

bool PtyTerminal::Read(std::chrono::milliseconds limit) {
  pollfd in{master_, POLLIN, 0};
  // Silence counts as still open, so callers must keep their own deadline.
  if (::poll(&in, 1, static_cast<int>(limit.count())) <= 0) return true;
  char buffer[4096];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;  // EIO: nothing holds the terminal open any more
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool PtyTerminal::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (output_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Slices of at most 100 ms: a silent terminal with a limit of 250 ms is polled for about 100,
    // 100 and 50. A limit of zero only searches what was already read.
    if (left.count() <= 0 || !Read(std::min(left, std::chrono::milliseconds(100)))) break;
  }
  return output_.find(text) != std::string::npos;
}

void PtyTerminal::Send(const std::string& bytes) {
  if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("write to the terminal");
}

void PtyTerminal::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // The kernel tells the terminal's foreground process group (SIGWINCH).
  ::ioctl(master_, TIOCSWINSZ, &size);
}

termios PtyTerminal::Settings() const {
  termios settings{};
  ::tcgetattr(master_, &settings);
  return settings;
}

int PtyTerminal::Wait() {
  // The child can be reaped only once; later calls return the stored code.
  if (exitCode_ >= 0) return exitCode_;
  // The terminal reads as closed once the program's end has let go of it;
  // a program that does not end is ended.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Read(std::chrono::milliseconds(100))) {
    if (std::chrono::steady_clock::now() > deadline) ::kill(pid_, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Never negative, which marks the child as reaped: SIGKILL (9) gives 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
