#include "platform/host/terminal_tty.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>

namespace {

// Alternate screen (its cursor saved), plain colours, a clear screen, then
// reporting of every mouse movement in the SGR form.
constexpr std::string_view EnterSequence = "\x1b[?1049h\x1b[0m\x1b[2J\x1b[?1003h\x1b[?1006h";
// Everything the run may have changed, undone: mouse reporting off, plain
// colours, the terminal's own cursor style, the cursor shown, the normal
// screen with its cursor back.
constexpr std::string_view LeaveSequence =
    "\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int HandledCount = std::size(EndingSignals) + std::size(CrashSignals);

// What the handlers need, set before they are installed.
struct termios Saved;
volatile sig_atomic_t Entered = 0;
volatile sig_atomic_t Resized = 0;
int Handled[HandledCount];
struct sigaction Previous[HandledCount];
int HandledUsed = 0;
struct sigaction PreviousResize;
sigset_t PreviousMask;
sigset_t WaitingMask;  // the mask while waiting: resizes let through
bool ExitHookSet = false;

// Only async-signal-safe calls: it runs in signal handlers too.
void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
      continue;
    }
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

void Restore() {
  if (!Entered) return;
  Entered = 0;
  const int savedErrno = errno;
  WriteAll(STDOUT_FILENO, LeaveSequence.data(), LeaveSequence.size());
  ::tcdrain(STDOUT_FILENO);
  // Reports the terminal sent before it saw mouse reporting end are
  // dropped with the rest of the unread input.
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &Saved);
  errno = savedErrno;
}

const struct sigaction* PreviousAction(int signal) {
  for (int i = 0; i < HandledUsed; ++i)
    if (Handled[i] == signal) return &Previous[i];
  return nullptr;
}

// The process then ends by the signal itself, as it would have without us.
void OnEndingSignal(int signal) {
  Restore();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// With the terminal back, the fault goes to whoever handled it before (a
// sanitizer, or the default's core dump): a hardware fault recurs as soon
// as the handler returns, a signal sent by kill or raise is sent again.
void OnCrashSignal(int signal, siginfo_t* info, void*) {
  Restore();
  ::sigaction(signal, PreviousAction(signal), nullptr);
  if (info->si_code <= 0) ::raise(signal);
}

void OnResize(int) { Resized = 1; }

void Install(int signal, const struct sigaction& action) {
  struct sigaction previous;
  ::sigaction(signal, nullptr, &previous);
  // A hangup that the caller chose to ignore (nohup) stays ignored.
  if (previous.sa_handler == SIG_IGN && action.sa_handler == OnEndingSignal) return;
  Handled[HandledUsed] = signal;
  Previous[HandledUsed++] = previous;
  ::sigaction(signal, &action, nullptr);
}

void InstallHandlers() {
  struct sigaction ending{};
  ending.sa_handler = OnEndingSignal;
  sigemptyset(&ending.sa_mask);
  struct sigaction crash{};
  crash.sa_sigaction = OnCrashSignal;
  crash.sa_flags = SA_SIGINFO;
  sigemptyset(&crash.sa_mask);
  HandledUsed = 0;
  for (int signal : EndingSignals) Install(signal, ending);
  for (int signal : CrashSignals) Install(signal, crash);

  // Resizes are held back except during a wait, which they then end: none
  // can slip in between a look at the flag and the wait.
  struct sigaction resize{};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  ::sigaction(SIGWINCH, &resize, &PreviousResize);
  sigset_t block;
  sigemptyset(&block);
  sigaddset(&block, SIGWINCH);
  ::sigprocmask(SIG_BLOCK, &block, &PreviousMask);
  WaitingMask = PreviousMask;
  sigdelset(&WaitingMask, SIGWINCH);
}

void RemoveHandlers() {
  for (int i = 0; i < HandledUsed; ++i) ::sigaction(Handled[i], &Previous[i], nullptr);
  HandledUsed = 0;
  ::sigaction(SIGWINCH, &PreviousResize, nullptr);
  ::sigprocmask(SIG_SETMASK, &PreviousMask, nullptr);
}

}  // namespace

bool StandardStreamsAreTerminals() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

bool EnterTerminalModes() {
  if (::tcgetattr(STDIN_FILENO, &Saved) != 0) return false;
  struct termios raw = Saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  InstallHandlers();
  Entered = 1;
  if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) {
    const int error = errno;
    Entered = 0;
    RemoveHandlers();
    errno = error;
    return false;
  }
  WriteAll(STDOUT_FILENO, EnterSequence.data(), EnterSequence.size());
  // Also when the process ends without a word to the front-end.
  if (!ExitHookSet) ExitHookSet = std::atexit(LeaveTerminalModes) == 0;
  return true;
}

void LeaveTerminalModes() {
  Restore();
  RemoveHandlers();
}

WaitResult WaitForInput(int timeoutMs) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  timespec limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
  const int ready = ::ppoll(&in, 1, timeoutMs < 0 ? nullptr : &limit, &WaitingMask);
  if (ready < 0) return WaitResult::Interrupted;
  return ready == 0 ? WaitResult::Timeout : WaitResult::Input;
}

int ReadInput(char* buffer, int capacity) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, static_cast<std::size_t>(capacity));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return -1;
    return n < 0 ? 0 : static_cast<int>(n);
  }
}

void WriteOutput(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes.data(), bytes.size()); }

bool TerminalSize(int& columns, int& rows) {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return false;
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

bool TakeResize() {
  if (!Resized) return false;
  Resized = 0;
  return true;
}
