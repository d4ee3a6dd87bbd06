#include "platform/dos_start.h"

#include "platform/dos_services.h"
#include "platform/host/dos_drive.h"

void StartDos() {
  StartDrive();
  StartDosFiles();
  StartDosMemory();
}
