#pragma once
// Host times as the local date and time a drive entry carries.

#include <ctime>

#include "platform/seam/drive.h"

DriveStamp LocalStamp(std::time_t when);

// The local time now, as a drive stamps what is written.
DriveStamp StampNow();
