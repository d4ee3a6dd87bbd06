#pragma once
// How the virtual PC meets the world. The platform holds one front-end for
// the whole run; the programs never see it. A host makes the front-end and
// puts it in place; the console, the display and the modem line reach it
// through Host().

#include <cstdint>
#include <string_view>

enum class InputReader {
  Console,  // keys only: mouse events that arrive are dropped
  Toolkit,  // keys, mouse movements and buttons
  Wheel,    // keys and turns of the mouse wheel: other mouse events are dropped
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Ticks (1/70000 s) since the run began.
  virtual std::uint64_t Now() = 0;
  // A wait point (pause, retrace): returns at tick `until`.
  virtual void WaitUntil(std::uint64_t until) = 0;
  // Blocks until the key queue holds a key, the break flag is set or, for
  // the toolkit, the mouse has changed (for the wheel's reader, the wheel
  // has turned); ends the run when no input can come.
  virtual void AwaitInput(InputReader reader) = 0;
  // Called every few kilobytes of console output, so that long output is
  // shown as it builds up and a break key is noticed.
  virtual void OutputPoint() = 0;
  // The speaker started a tone or the console beeped.
  virtual void Sound() = 0;
  // The name of what the PC shows, in UTF-8, for a host that has a title
  // (a terminal's, a window's, a page's); the host's own title comes back
  // at the end. Nothing by default.
  virtual void ShowTitle(std::string_view) {}
  // How many rows, from the top, the host can show of a text mode whose
  // font gives `fontRows` rows on the display's lines: those, but where it
  // fits the screen loosely (screen_fit.h), as many as it has.
  virtual int RowsShown(int fontRows) { return fontRows; }
  // The program looks for input without waiting (LookForInput): what has
  // come is queued; a front-end whose input can never come again ends the
  // run. Input comes at wait points anyway: nothing by default.
  virtual void PollInput() {}
  // The run ends with this exit code: the last snapshot, the terminal back.
  virtual void Finish(int exitCode) = 0;
};

// The front-end from now on; it outlives the run.
void UseFrontEnd(FrontEnd& frontEnd);

FrontEnd& Host();

// The program's name, for the lines it writes on standard error ("" until
// a host names it).
void NameProgram(const char* name);
const char* ProgramName();

// How the host ends the process once a run is over: `line`, if any, on
// standard error as a line of its own, then the exit code. The host puts
// one in place before the run starts; the PC itself writes nothing there.
class ProcessEnd {
 public:
  [[noreturn]] virtual void End(int exitCode, std::string_view line) = 0;

 protected:
  ~ProcessEnd() = default;
};

// The process end from now on; it outlives the run.
void UseProcessEnd(ProcessEnd& end);

// Ends the run: the front-end finishes (a terminal is put back as it was),
// then the host ends the process with code, writing hostMessage, if any.
[[noreturn]] void EndProgram(int code, std::string_view hostMessage = {});
