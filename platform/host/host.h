#pragma once
// The start of a run on this machine: the front-end the environment asks
// for, and drive C: on the directory the program runs in.

#include "platform/seam/front_end.h"

// Powers on the virtual PC, with attribute bit 7 as KRV_ICE chooses, picks
// the front-end from the environment (KRV_FRONTEND) and puts the directory
// drive in place. A KRV_ICE it does not know, or a front-end that cannot
// start, ends the run with a message on standard error.
void StartHost(const char* programName);
