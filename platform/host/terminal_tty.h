#pragma once
// The terminal's modes for a run (raw input, the alternate screen, mouse
// reporting) and their restoration on every way out: the normal end, a
// signal that ends the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and a
// crash. Also the waits on the terminal and its size.

#include <string_view>

// Whether standard input and standard output are both terminals.
bool StandardStreamsAreTerminals();

// Saves the terminal's settings, arranges that the ending and crash signals
// put them back first, then enters raw mode (Ctrl-C arrives as a byte), the
// alternate screen and mouse reporting. False, with errno set, when the
// terminal's settings cannot be read or changed; nothing is changed then.
bool EnterTerminalModes();

// Puts the terminal back exactly as it was found and the signal handling as
// it was; later signals no longer touch the terminal.
void LeaveTerminalModes();

enum class WaitResult { Input, Timeout, Interrupted };

// Waits until standard input has bytes, timeoutMs passes (-1: no limit) or
// a signal arrives (a resize among them).
WaitResult WaitForInput(int timeoutMs);

// Reads what standard input has, at most capacity bytes; 0 when the
// terminal is gone, -1 when there was nothing after all.
int ReadInput(char* buffer, int capacity);

// Writes all of bytes to standard output in one go, as far as the terminal
// takes them.
void WriteOutput(std::string_view bytes);

// The terminal's size in cells; false when it cannot be told.
bool TerminalSize(int& columns, int& rows);

// True once after each resize of the terminal.
bool TakeResize();
