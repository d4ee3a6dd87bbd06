/*
 * Keeps the current drive and the last fault's reason.
 */
#include "platform/seam/drive.h"

namespace {

Drive* Current = nullptr;
std::string FaultReason;

}  // namespace

void UseDrive(Drive& drive) { Current = &drive; }

// UseDrive must have run first, as Current starts null.
Drive& TheDrive() { return *Current; }

void TellDriveFault(std::string reason) { FaultReason = std::move(reason); }

const std::string& LastDriveFault() { return FaultReason; }
