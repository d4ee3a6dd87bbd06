/*
 * Resets the DOS layer: files first, then names, then memory.
 */
#include "platform/dos_start.h"

#include "platform/dos_services.h"

void StartDos() {
  StartDosFiles();
  StartDosNames();
  StartDosMemory();
}
