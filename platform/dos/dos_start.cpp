/*
 * Starts the DOS modules by resetting files, names and memory in turn.
 */
#include "platform/dos/dos_start.h"

#include "platform/dos/dos_services.h"

void StartDos() {
  StartDosFiles();
  StartDosNames();
  StartDosMemory();
}
