#pragma once
// The process a run lives in, as the host starts and ends it: the lines it
// writes on standard error and the exit codes.

#include <string_view>

#include "platform/pc/virtual_pc.h"
#include "platform/seam/front_end.h"

// One line on standard error: line made printable (PrintableText), and a
// new line.
void WriteErrorLine(std::string_view line);

// line, if any, on standard error as a line of its own (WriteErrorLine);
// every stream flushed; the process exits with code.
[[noreturn]] void EndProcess(int code, std::string_view line);

// A run that cannot start (a bad setting, no terminal, no window): one line
// "program: why" on standard error, and exit code 1.
[[noreturn]] void RefuseStart(const char* programName, std::string_view why);

// From now on EndProgram ends the process by EndProcess.
void EndRunsByExit();

// Powers on the virtual PC with these settings on this front-end, runs
// ending by EndProcess: a run whose host is the caller.
void StartHostWith(FrontEnd& frontEnd, const MachineSettings& settings = {});
