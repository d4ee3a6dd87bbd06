/*
 * Keeps the free-memory budget as one byte count that StartDosMemory sets, DosTakeMemory lowers
 * and DosReturnMemory raises.
 */
#include "platform/dos/dos_services.h"
#include "platform/dos/dos_start.h"
#include "platform/pc/virtual_pc.h"

namespace {

std::uint32_t Free;

}  // namespace

void StartDosMemory() { Free = PowerOnSettings().freeMemory; }

std::uint32_t DosFreeMemory() { return Free; }

bool DosTakeMemory(std::uint32_t bytes) {
  // Compared first, because the unsigned subtraction would wrap to a huge budget.
  if (bytes > Free) return false;
  Free -= bytes;
  return true;
}

void DosReturnMemory(std::uint32_t bytes) { Free += bytes; }
