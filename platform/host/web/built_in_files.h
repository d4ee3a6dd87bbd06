#pragma once
// Files built into the program when it is compiled for a host without a
// disk of its own (the web pages): the console font, and the files that
// drive C: holds when the program starts.

#include <cstdint>
#include <span>

#include "platform/seam/drive.h"

struct BuiltInFile {
  const char* path;  // the drive's own name
  std::span<const std::uint8_t> bytes;
  DriveStamp modified;
};

// The console font's file, uncompressed.
std::span<const std::uint8_t> BuiltInFont();

std::span<const BuiltInFile> BuiltInDriveFiles();
