#pragma once
// A real terminal for the front-end tests: a tmux server of the test's own
// (its own socket, so that tests run side by side and leave nothing behind)
// with one session whose pane runs a shell command. Keys go in as a user
// types them; the screen and the pane's modes are read back.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Screen rows one to a line, marked at the left, for failure messages.
std::string JoinRows(const std::vector<std::string>& rows);

// A pane script: the terminal's settings before and after the program
// (files "before" and "after"), which writes its process id first (file
// "pid") and runs on the terminal front-end with the environment given, and
// its exit code on the normal screen ("exit N").
std::string PaneScript(const std::string& binary, const std::string& environment = "");

bool ShowsRow(const std::vector<std::string>& screen, const std::string& row);

// Sends a signal by its name (TERM, USR1, 34) to a process id given as text.
void Kill(const std::string& signal, const std::string& pid);

class TmuxSession {
 public:
  // Whether tmux can be run at all.
  static bool Available();

  // Starts the server and the session, columns x rows, running
  // `sh -c script` in directory.
  TmuxSession(const std::string& directory, const std::string& script, int columns = 80,
              int rows = 25);
  TmuxSession(const TmuxSession&) = delete;
  ~TmuxSession();  // kills the server

  // Keys by tmux's names ("Up", "C-c", "F1"), one after another.
  void SendKeys(const std::vector<std::string>& keys);
  // Text typed as it stands, UTF-8 included.
  void Type(const std::string& text);
  // Bytes written to the pane's terminal as they stand, such as a mouse report.
  void SendBytes(const std::string& bytes);
  void Resize(int columns, int rows);

  // The screen's rows as text, trailing blanks cut; with colours, as tmux
  // writes them with escape sequences.
  std::vector<std::string> Screen(bool colours = false);
  // A tmux format of the pane, such as "#{alternate_on}".
  std::string Format(const std::string& format);

  // Polls the screen until done(screen) holds or the time is up; the last
  // screen seen goes to last. True when done held.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
               std::vector<std::string>* last = nullptr,
               std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Waits until some row holds text.
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds limit = std::chrono::seconds(20));

 private:
  std::string Tmux(const std::vector<std::string>& arguments);

  std::string socket_;
};
