#pragma once
// The start of a run on this machine: the settings and the front-end the
// environment asks for, and drive C: on the directory the program runs in.

#include "platform/seam/front_end.h"

// Whether the program plays its art down a modem line, whose speed KRV_BAUD
// sets (the viewer), or has none.
enum class HostLine { None, Modem };

// Powers on the virtual PC with the settings of the environment (the line's
// speed, the free memory, attribute bit 7 as KRV_ICE chooses), picks the
// front-end from KRV_FRONTEND and puts the directory drive in place. A
// setting it does not know, or a front-end that cannot start, ends the run
// with a message on standard error.
void StartHost(const char* programName, HostLine line = HostLine::None);
