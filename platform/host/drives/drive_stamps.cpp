/*
 * Breaks a host time into local calendar fields.
 */
#include "platform/host/drives/drive_stamps.h"

DriveStamp LocalStamp(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  // tm counts years from 1900 and months from 0: 95 and 11 become 1995 and 12.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

DriveStamp StampNow() { return LocalStamp(std::time(nullptr)); }
