/*
 * Reads the machine's settings from the environment, with two ways to treat a bad value: a bad
 * speed ends the run, while a bad memory budget quietly gives the default.
 */
#include "platform/host/shared/environment_settings.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/host/shared/host_process.h"
#include "platform/pc/modem_line.h"

MachineSettings ReadMachineSettings(const char* programName, bool modemLine) {
  MachineSettings settings;
  settings.freeMemory = FreeMemorySetting(std::getenv("KRV_FREE_MEMORY"));
  const char* baud = modemLine ? std::getenv("KRV_BAUD") : nullptr;
  // Set but empty counts as unset, so it is not refused.
  if (!baud || !*baud) return settings;
  settings.baud = ReadBaud(baud);
  // Refused as a bad KRV_COLORS is, before anything starts (docs/quirks.md).
  if (settings.baud == 0)
    RefuseStart(programName, "KRV_BAUD is \"" + std::string(baud) + "\": a speed from " +
                                 std::to_string(SlowestBaud) + " to " +
                                 std::to_string(FastestBaud));
  return settings;
}

std::uint32_t FreeMemorySetting(const char* setting) {
  const std::uint32_t standard = MachineSettings{}.freeMemory;
  if (!setting || !*setting) return standard;
  std::uint64_t bytes = 0;
  for (const char* c = setting; *c; ++c) {
    if (*c < '0' || *c > '9') return standard;  // not a number of bytes
    // Held at the 32-bit limit after each digit, so the 64-bit product cannot overflow however
    // long the number is: "5000000000" ends as 4294967295.
    bytes = std::min<std::uint64_t>(bytes * 10 + static_cast<unsigned>(*c - '0'), UINT32_MAX);
  }
  return static_cast<std::uint32_t>(bytes);
}
