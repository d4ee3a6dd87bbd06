#pragma once
// A terminal of the test's own for what a terminal emulator hides: a
// pseudo-terminal whose far end the test holds, so that it sees every byte
// the program writes, answers a query or stays silent, and sets the size as
// a window manager would. The program runs as the session leader with the
// pseudo-terminal as its controlling terminal, as in any terminal window.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

class PtyTerminal {
 public:
  // env holds NAME=value entries: the whole environment of the program.
  PtyTerminal(const std::string& binary, const std::vector<std::string>& env, int columns,
              int rows);
  PtyTerminal(const PtyTerminal&) = delete;
  ~PtyTerminal();  // kills the program if it still runs

  // Reads what the program writes until the output holds text or the time
  // is up; true when it does.
  bool WaitForOutput(const std::string& text,
                     std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Everything written so far.
  const std::string& Output() const { return output_; }
  // Bytes the terminal sends, as typed keys or an answer.
  void Send(const std::string& bytes);
  void Resize(int columns, int rows);
  pid_t Pid() const { return pid_; }
  // The terminal's settings as they stand, and as they stood before the
  // program started (it may change them before a test can look).
  termios Settings() const;
  const termios& SettingsBefore() const { return before_; }
  // Reads the rest of the output and waits for the end: the exit code, or
  // 128 + the signal that ended it.
  int Wait();

 private:
  // Reads what has come within limit; false once the program's end has
  // closed the terminal.
  bool Read(std::chrono::milliseconds limit);

  int master_ = -1;
  pid_t pid_ = -1;
  int exitCode_ = -1;
  std::string output_;
  termios before_{};
};

// Whether two sets of terminal settings are the same in every flag and
// control character.
bool SameSettings(const termios& a, const termios& b);
