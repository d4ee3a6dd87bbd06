/*
 * Drives a private tmux server by running the tmux client once for each request. A request goes
 * through Tmux, which puts the server's socket before the arguments and turns a failing exit code
 * into an exception, and then through Run, which forks, collects standard output and waits for the
 * child. The waiting calls are built on Screen and poll it, since nothing here signals a change in
 * the pane. The constructor must come first, because its new-session request starts the server
 * that the others speak to.
 */
#include "tests/terminal/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

struct Result {
  int exitCode;
  std::string output;
};

// Runs argv with the test's environment, standard output collected.
Result Run(const std::vector<std::string>& argv) {
  // The child's end becomes its standard output; standard error is not redirected, so tmux's own
  // messages appear among the test's.
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  Result result{0, {}};
  char buffer[4096];
  // Reading to end of file comes before waitpid: a child that filled the pipe would otherwise
  // block on its write while the parent waited for it.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A death by signal is reported as a shell does, so signal 9 gives 137 and cannot pass for
  // success.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // "ab  " has its last non-blank at 1, so erasing starts at 2. A row of blanks only gives npos,
    // which wraps to 0 when 1 is added and empties the line.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// When execvp finds no tmux the child exits with 127, so this answers false instead of throwing.
bool TmuxSession::Available() { return Run({"tmux", "-V"}).exitCode == 0; }

TmuxSession::TmuxSession(const std::string& directory, const std::string& script, int columns,
                         int rows)
    : socket_(directory + "/tmux.sock") {
  // A server of our own even when the tests run inside tmux.
  ::unsetenv("TMUX");
  Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-c",
        directory, "--", "sh", "-c", script});
}

// Goes through Run and not Tmux, because Tmux throws on a failing exit code, as when the server
// has already gone, and an exception leaving a destructor ends the test program.
TmuxSession::~TmuxSession() { Run({"tmux", "-S", socket_, "kill-server"}); }

std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) {
  // No configuration file: the server's defaults, whoever runs the tests.
  std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  Result result = Run(argv);
  // The message takes arguments[0], so callers must pass at least the tmux command.
  if (result.exitCode != 0) throw std::runtime_error("tmux " + arguments[0] + " failed");
  return result.output;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) Tmux({"send-keys", key});
}

// With -l tmux does not look up key names: "Up" is typed as two letters.
void TmuxSession::Type(const std::string& text) { Tmux({"send-keys", "-l", text}); }

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> arguments = {"send-keys", "-H"};
  // The unsigned type matters: a negative char would widen to a negative int and print as
  // ffffff9b, cut to "ff", instead of 9b.
  for (unsigned char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments.push_back(hex);
  }
  Tmux(arguments);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxSession::Screen(bool colours) {
  return Lines(Tmux(colours ? std::vector<std::string>{"capture-pane", "-p", "-e"}
                            : std::vector<std::string>{"capture-pane", "-p"}));
}

std::string TmuxSession::Format(const std::string& format) {
  std::string value = Tmux({"display-message", "-p", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                          std::vector<std::string>* last, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::vector<std::string> screen = Screen();
    // The test must run before the move below, which empties screen.
    const bool met = done(screen);
    if (last) *last = std::move(screen);
    if (met) return true;
    // The clock is checked after a look at the screen, so even a limit of zero tests the screen
    // once.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds limit) {
  return WaitFor(
      [&text](const std::vector<std::string>& screen) {
        // The text must lie within one row; a phrase wrapped over two rows is not found.
        for (const std::string& row : screen)
          if (row.find(text) != std::string::npos) return true;
        return false;
      },
      nullptr, limit);
}

std::string PaneScript(const std::string& binary, const std::string& environment) {
  // The inner shell writes its own id and then replaces itself by exec, first with env and then
  // with the program, so the id in the file is the program's. The binary is passed as $0. The
  // closing sleep keeps the pane open, so that the exit line can still be read.
  return "ulimit -c 0; stty -a > before; sh -c 'echo $$ > pid; exec env KRV_FRONTEND=terminal " +
         environment + " \"$0\"' '" + binary +
         "'; echo \"exit $?\"; stty -a > after; exec sleep 3600";
}

bool ShowsRow(const std::vector<std::string>& screen, const std::string& row) {
  // Compares whole rows, so row must be given without trailing blanks, as Screen cuts them.
  return std::find(screen.begin(), screen.end(), row) != screen.end();
}

void Kill(const std::string& signal, const std::string& pid) {
  if (std::system(("kill -" + signal + " " + pid).c_str()) != 0)
    throw std::runtime_error("kill -" + signal);
}

std::string JoinRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}
