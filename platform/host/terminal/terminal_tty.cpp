#include "platform/host/terminal/terminal_tty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reporting of every mouse movement in the SGR form, and its end.
constexpr std::string_view MouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1003l";
// The alternate screen with the cursor saved, and back.
constexpr std::string_view AlternateOn = "\x1b[?1049h";
constexpr std::string_view AlternateOff = "\x1b[?1049l";
// Plain colours and a clear screen.
constexpr std::string_view Cleared = "\x1b[0m\x1b[2J";
// What the run may have changed of the pen and the cursor, undone: plain
// colours, the terminal's own cursor style, the cursor shown.
constexpr std::string_view PenAndCursorBack = "\x1b[0m\x1b[0 q\x1b[?25h";

// How each signal is handled while the run has the terminal.
enum class Kind : unsigned char { None, Ending, Crash, Stop, Continue, Resize };

// Every signal whose default action stops the process by a fault of its own.
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Every other signal whose default action ends the process; the real-time
// signals are added to them. Each puts the terminal back (docs/quirks.md).
constexpr int EndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2,
    SIGPIPE,   SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int StopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// What the handlers need, set before they are installed.
struct termios Saved, Raw;
char EnterBytes[128], LeaveBytes[128];
std::size_t EnterSize = 0, LeaveSize = 0;
constexpr std::string_view SaveTitle = "\x1b[22;2t";
constexpr std::string_view RestoreTitle = "\x1b[23;2t";
char TitleBytes[512];
std::size_t TitleSize = 0;
volatile sig_atomic_t TitleSet = 0;  // the terminal's own title is saved
volatile sig_atomic_t Entered = 0;   // the terminal is in the run's modes
volatile sig_atomic_t Leaving = 0;   // the run is giving the terminal back for good
volatile sig_atomic_t Resized = 0;
volatile sig_atomic_t SkipContinue = 0;  // a stop's continue already taken care of
Kind Kinds[NSIG];
struct sigaction Previous[NSIG];
sigset_t PreviousMask;
sigset_t WaitingMask;  // the mask while waiting: resizes, stops and continues let through
bool ExitHookSet = false;
volatile sig_atomic_t PaletteSet = 0;
// The terminal opened anew for writes that never wait: a descriptor of our
// own, so that the mode is not the shell's too. -1 when it cannot be.
int NowFd = -1;

// Only async-signal-safe calls from here to the handlers: they run in
// signal handlers too.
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
  if (PaletteSet) {
    static constexpr std::string_view ResetPalette = "\x1b]104\x1b\\";
    WriteAll(STDOUT_FILENO, ResetPalette.data(), ResetPalette.size());
  }
  WriteAll(STDOUT_FILENO, LeaveBytes, LeaveSize);
  if (TitleSet) WriteAll(STDOUT_FILENO, RestoreTitle.data(), RestoreTitle.size());
  ::tcdrain(STDOUT_FILENO);
  // Reports the terminal sent before it saw mouse reporting end are
  // dropped with the rest of the unread input.
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &Saved);
  errno = savedErrno;
}

void Reenter() {
  const int savedErrno = errno;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &Raw);
  WriteAll(STDOUT_FILENO, EnterBytes, EnterSize);
  if (TitleSet) {
    WriteAll(STDOUT_FILENO, SaveTitle.data(), SaveTitle.size());
    WriteAll(STDOUT_FILENO, TitleBytes, TitleSize);
  }
  Entered = 1;
  Resized = 1;
  errno = savedErrno;
}

void SetBlocked(int signal, int how) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(how, &only, nullptr);
}

// The signal's default action, here and now (it is blocked while its
// handler runs); for a stop, this returns once the process is continued,
// or at once when the system drops the stop, as it does for a process that
// nobody could continue.
void ActAsDefault(int signal) {
  struct sigaction byDefault {
  }, ours;
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, &ours);
  ::raise(signal);
  SetBlocked(signal, SIG_UNBLOCK);
  SetBlocked(signal, SIG_BLOCK);
  ::sigaction(signal, &ours, nullptr);
}

bool ContinuePending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGCONT) == 1;
}

bool InForeground() {
  const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == ::getpgrp();
}

// Stops the process until it is in its terminal's foreground, as any
// program that sets its terminal from the background is; returns at once
// when it is, or when the system drops the stop. SIGTTOU and SIGCONT are
// blocked meanwhile.
void StopUntilForeground() {
  while (!InForeground()) {
    ActAsDefault(SIGTTOU);
    if (!ContinuePending()) return;  // the stop was dropped: carry on
  }
}

// The same where the signals are not blocked yet: before the terminal is
// set. A continue that comes meanwhile has done its work.
void AwaitForeground() {
  sigset_t both, before;
  sigemptyset(&both);
  sigaddset(&both, SIGTTOU);
  sigaddset(&both, SIGCONT);
  ::sigprocmask(SIG_BLOCK, &both, &before);
  StopUntilForeground();
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Continued in the background, the process stops again until it is in the
// foreground; then the terminal is the run's again and is drawn anew.
void TakeBack() {
  if (Leaving) return;
  if (!InForeground()) {
    Restore();
    StopUntilForeground();
  }
  Reenter();
}

// The process then ends by the signal itself, as it would have without us.
void OnEndingSignal(int signal) {
  Restore();
  ActAsDefault(signal);
}

// The terminal is given back for the stop (docs/quirks.md).
void OnStopSignal(int signal) {
  Restore();
  ActAsDefault(signal);
  TakeBack();
  SkipContinue = ContinuePending();
}

// A continue after a stop that the handler above did not see (SIGSTOP): the
// terminal may have been changed meanwhile.
void OnContinue(int) {
  if (SkipContinue) {
    SkipContinue = 0;
    return;
  }
  TakeBack();
}

// With the terminal back, the fault goes to whoever handled it before (a
// sanitizer, or the default's core dump): a hardware fault recurs as soon
// as the handler returns, a signal sent by kill or raise is sent again.
void OnCrashSignal(int signal, siginfo_t* info, void*) {
  Restore();
  ::sigaction(signal, &Previous[signal], nullptr);
  if (info->si_code <= 0) ::raise(signal);
}

void OnResize(int) { Resized = 1; }

void Install(int signal, Kind kind) {
  struct sigaction previous;
  if (::sigaction(signal, nullptr, &previous) != 0) return;
  // A signal the caller chose to ignore (nohup) stays ignored.
  if (previous.sa_handler == SIG_IGN && (kind == Kind::Ending || kind == Kind::Stop)) return;
  struct sigaction action {};
  // The other handlers wait while one puts the terminal back or takes it.
  sigfillset(&action.sa_mask);
  switch (kind) {
    case Kind::Crash:
      action.sa_sigaction = OnCrashSignal;
      action.sa_flags = SA_SIGINFO;
      sigemptyset(&action.sa_mask);
      break;
    case Kind::Ending:
      action.sa_handler = OnEndingSignal;
      break;
    case Kind::Stop:
      action.sa_handler = OnStopSignal;
      break;
    case Kind::Continue:
      action.sa_handler = OnContinue;
      break;
    case Kind::Resize:
      action.sa_handler = OnResize;
      sigemptyset(&action.sa_mask);
      break;
    case Kind::None:
      return;
  }
  Previous[signal] = previous;
  Kinds[signal] = kind;
  ::sigaction(signal, &action, nullptr);
}

void InstallHandlers() {
  for (int signal : EndingSignals) Install(signal, Kind::Ending);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Install(signal, Kind::Ending);
  for (int signal : CrashSignals) Install(signal, Kind::Crash);
  for (int signal : StopSignals) Install(signal, Kind::Stop);
  Install(SIGCONT, Kind::Continue);
  Install(SIGWINCH, Kind::Resize);

  // Resizes, stops and continues are held back except during a wait, which
  // they then end: none can slip in between a look at the flag and the
  // wait, and none comes in the middle of a frame.
  sigset_t block;
  sigemptyset(&block);
  for (int signal : {SIGWINCH, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&block, signal);
  ::sigprocmask(SIG_BLOCK, &block, &PreviousMask);
  WaitingMask = PreviousMask;
  for (int signal : {SIGWINCH, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU}) sigdelset(&WaitingMask, signal);
}

void RemoveHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (Kinds[signal] == Kind::None) continue;
    ::sigaction(signal, &Previous[signal], nullptr);
    Kinds[signal] = Kind::None;
  }
  ::sigprocmask(SIG_SETMASK, &PreviousMask, nullptr);
}

void Append(char* buffer, std::size_t& size, std::string_view bytes) {
  std::memcpy(buffer + size, bytes.data(), bytes.size());
  size += bytes.size();
}

void AppendSize(char* buffer, std::size_t& size, int columns, int rows) {
  char request[32];
  const int n = std::snprintf(request, sizeof request, "\x1b[8;%d;%dt", rows, columns);
  Append(buffer, size, {request, static_cast<std::size_t>(n)});
}

// The bytes that enter the modes and those that leave them, kept for the
// handlers.
void Compose(const TerminalModes& modes) {
  EnterSize = LeaveSize = 0;
  if (modes.askColumns > 0) AppendSize(EnterBytes, EnterSize, modes.askColumns, modes.askRows);
  if (modes.alternateScreen) Append(EnterBytes, EnterSize, AlternateOn);
  Append(EnterBytes, EnterSize, Cleared);
  if (modes.mouse) Append(EnterBytes, EnterSize, MouseOn);

  if (modes.mouse) Append(LeaveBytes, LeaveSize, MouseOff);
  Append(LeaveBytes, LeaveSize, PenAndCursorBack);
  // Without an alternate screen the run's last screen is not left behind
  // (docs/quirks.md).
  Append(LeaveBytes, LeaveSize, modes.alternateScreen ? AlternateOff : "\x1b[2J\x1b[H");
  if (modes.askColumns > 0) AppendSize(LeaveBytes, LeaveSize, modes.foundColumns, modes.foundRows);
}

void MakeRaw(struct termios& raw) {
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
}

timespec Limit(int timeoutMs) { return {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L}; }

std::uint64_t NowMs() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

}  // namespace

bool StandardStreamsAreTerminals() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

bool EnterTerminalModes(const TerminalModes& modes) {
  AwaitForeground();
  if (::tcgetattr(STDIN_FILENO, &Saved) != 0) return false;
  Raw = Saved;
  MakeRaw(Raw);
  Compose(modes);
  Leaving = 0;
  InstallHandlers();
  Entered = 1;
  if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &Raw) != 0) {
    const int error = errno;
    Entered = 0;
    RemoveHandlers();
    errno = error;
    return false;
  }
  WriteAll(STDOUT_FILENO, EnterBytes, EnterSize);
  if (const char* name = ::ttyname(STDOUT_FILENO))
    NowFd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // Also when the process ends without a word to the front-end.
  if (!ExitHookSet) ExitHookSet = std::atexit(LeaveTerminalModes) == 0;
  return true;
}

void LeaveTerminalModes() {
  Leaving = 1;
  Restore();
  RemoveHandlers();
  PaletteSet = 0;
  if (NowFd >= 0) ::close(NowFd);
  NowFd = -1;
}

bool TerminalAnswers(int timeoutMs) {
  AwaitForeground();
  struct termios found, raw;
  if (::tcgetattr(STDIN_FILENO, &found) != 0) return false;
  raw = found;
  MakeRaw(raw);
  // No handler puts the terminal back yet: signals wait until it is, but
  // for the stops, which leave it to the shell.
  sigset_t all, before;
  sigfillset(&all);
  for (int signal : StopSignals) sigdelset(&all, signal);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) {
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return false;
  }
  WriteAll(STDOUT_FILENO, "\x1b[c", 3);
  // The answer is ESC [ ? parameters c; bytes typed before it are dropped.
  const std::uint64_t until = NowMs() + static_cast<std::uint64_t>(timeoutMs);
  enum { Before, Escape, Bracket, Question } state = Before;
  bool answered = false;
  for (std::uint64_t now; !answered && (now = NowMs()) < until;) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, static_cast<int>(until - now)) <= 0) continue;
    char byte;
    if (::read(STDIN_FILENO, &byte, 1) != 1) break;
    if (byte == '\x1b') {
      state = Escape;
    } else if (state == Escape) {
      state = byte == '[' ? Bracket : Before;
    } else if (state == Bracket) {
      state = byte == '?' ? Question : Before;
    } else if (state == Question) {
      answered = byte == 'c';
      if (!answered && !(byte == ';' || (byte >= '0' && byte <= '9'))) state = Before;
    }
  }
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &found);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  return answered;
}

void PutPaletteBackOnLeave() { PaletteSet = 1; }

void TitleOnEnter(std::string_view bytes) {
  if (!TitleSet) WriteOutput(SaveTitle);
  TitleSize = std::min(bytes.size(), sizeof TitleBytes);
  std::memcpy(TitleBytes, bytes.data(), TitleSize);
  TitleSet = 1;
  WriteOutput({TitleBytes, TitleSize});
}

WaitResult WaitForInput(int timeoutMs, bool writable) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {NowFd >= 0 ? NowFd : STDOUT_FILENO, POLLOUT, 0}};
  const timespec limit = Limit(timeoutMs);
  const int ready = ::ppoll(fds, writable ? 2 : 1, timeoutMs < 0 ? nullptr : &limit, &WaitingMask);
  if (ready < 0) return WaitResult::Interrupted;
  if (ready == 0) return WaitResult::Timeout;
  return fds[0].revents ? WaitResult::Input : WaitResult::Writable;
}

void WaitForSize(int columns, int rows, int timeoutMs) {
  const std::uint64_t until = NowMs() + static_cast<std::uint64_t>(timeoutMs);
  for (std::uint64_t now; (now = NowMs()) < until;) {
    int c = 0, r = 0;
    if (TerminalSize(c, r) && c >= columns && r >= rows) return;
    const timespec limit = Limit(static_cast<int>(until - now));
    ::ppoll(nullptr, 0, &limit, &WaitingMask);
  }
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

// Without a descriptor of its own, the bytes go out whole once the terminal
// takes output at all.
std::size_t WriteOutputNow(std::string_view bytes) {
  if (NowFd < 0) {
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    if (::poll(&out, 1, 0) != 1) return 0;
    WriteOutput(bytes);
    return bytes.size();
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(NowFd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  return written;
}

std::size_t OutputNotTaken() {
  int queued = 0;
  if (::ioctl(STDOUT_FILENO, TIOCOUTQ, &queued) != 0 || queued < 0) return 0;
  return static_cast<std::size_t>(queued);
}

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
