#pragma once
// The terminal's modes for a run (raw input, the alternate screen, mouse
// reporting, a size asked for) and their restoration on every way out: the
// normal end, every signal whose default ends the process, and a crash. A
// stop (SIGTSTP, SIGTTIN, SIGTTOU) gives the terminal back first; when the
// process is continued in the foreground it takes the terminal again. Also
// the waits on the terminal, its size and its answers.

#include <cstddef>
#include <string_view>

// Whether standard input and standard output are both terminals.
bool StandardStreamsAreTerminals();

struct TerminalModes {
  bool alternateScreen;  // else the screen is cleared at the end
  bool mouse;            // reporting of every mouse movement, SGR form
  // The size asked for while the run has the terminal, and the one asked
  // back when it gives it back; 0 for none.
  int askColumns = 0, askRows = 0;
  int foundColumns = 0, foundRows = 0;
};

// Saves the terminal's settings, arranges that every ending signal and a
// crash put them back first and that a stop and continue give the
// terminal back and take it again, then enters raw mode (Ctrl-C and Ctrl-Z
// arrive as bytes) and the modes. False, with errno set, when the
// terminal's settings cannot be read or changed; nothing is changed then.
bool EnterTerminalModes(const TerminalModes& modes);

// Puts the terminal back exactly as it was found and the signal handling as
// it was; later signals no longer touch the terminal.
void LeaveTerminalModes();

// Asks the terminal for its device attributes, with input raw for the
// while, and waits up to timeoutMs for the answer. True when one came: the
// terminal takes escape sequences. Called before the modes are entered.
bool TerminalAnswers(int timeoutMs);

// From now on every way out, and every stop, also puts the terminal's
// palette back (OSC 104).
void PutPaletteBackOnLeave();

// The terminal's title from now on: the bytes that set it (OSC 2). The
// first call saves the terminal's own title (CSI 22;2t); every way out and
// every stop puts it back (CSI 23;2t), and a continue saves it again and
// sets these bytes once more. Bytes beyond a few hundred are left out.
// Called outside the waits, where no stop comes.
void TitleOnEnter(std::string_view bytes);

enum class WaitResult { Input, Writable, Timeout, Interrupted };

// Waits until standard input has bytes, timeoutMs passes (-1: no limit) or
// a signal arrives (a resize among them); with writable, also until the
// terminal takes output again (input is told first).
WaitResult WaitForInput(int timeoutMs, bool writable = false);

// Waits up to timeoutMs for the terminal to be at least columns x rows.
void WaitForSize(int columns, int rows, int timeoutMs);

// Reads what standard input has, at most capacity bytes; 0 when the
// terminal is gone, -1 when there was nothing after all.
int ReadInput(char* buffer, int capacity);

// Writes all of bytes to standard output in one go, as far as the terminal
// takes them.
void WriteOutput(std::string_view bytes);

// Writes what the terminal takes of bytes at once, without waiting; the
// number of bytes written.
std::size_t WriteOutputNow(std::string_view bytes);

// Bytes written that the terminal has not taken yet, as far as the tty
// tells (a pseudo-terminal tells none).
std::size_t OutputNotTaken();

// The terminal's size in cells; false when it cannot be told.
bool TerminalSize(int& columns, int& rows);

// True once after each resize of the terminal, and once after the terminal
// is taken again after a stop: what it shows is unknown then.
bool TakeResize();
