/*
 * Keeps a pointer to the drive in use without owning it, so UseDrive must come before TheDrive.
 */
#include "platform/drive.h"

namespace {

Drive* Current = nullptr;

}  // namespace

void UseDrive(Drive& drive) { Current = &drive; }

Drive& TheDrive() { return *Current; }
