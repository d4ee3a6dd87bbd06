#pragma once
// The machine's settings that the environment gives the host to hand on at
// power-on.

#include <cstdint>

#include "platform/pc/virtual_pc.h"

// KRV_BAUD's speed of the modem line, for a program that has one (none
// otherwise), and KRV_FREE_MEMORY's budget. A KRV_BAUD that is set but no
// speed from 300 to 115200 ends the run before it starts (RefuseStart).
MachineSettings ReadMachineSettings(const char* programName, bool modemLine);

// KRV_FREE_MEMORY's bytes (null: unset): a decimal number, at most
// 4 GiB - 1; the default budget for anything else.
std::uint32_t FreeMemorySetting(const char* setting);
