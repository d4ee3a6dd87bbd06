#pragma once
// Start and end of a run on the host.

#include <string_view>

#include "platform/host/front_end.h"

// Powers on the virtual PC, with attribute bit 7 as KRV_ICE chooses, and
// picks the front-end from the environment (KRV_FRONTEND). A front-end that cannot start ends the run with a message
// on standard error.
void StartHost(const char* programName);

// Tests run the platform on a front-end of their own.
void StartHostWith(FrontEnd& frontEnd);

FrontEnd& Host();

// A run that cannot start (a bad setting, no terminal, no window): one line
// "program: why" on standard error, and exit code 1.
[[noreturn]] void RefuseStart(const char* programName, std::string_view why);

// Ends the run: the front-end finishes (a terminal is put back as it was),
// then hostMessage, if any, goes to standard error as a line of its own, and
// the process exits with code.
[[noreturn]] void EndProgram(int code, std::string_view hostMessage = {});
