#pragma once
// Files that a front-end writes while the run goes on, for others to read
// as they appear.

#include <string>
#include <string_view>

// Writes `bytes` as the file `path`: under a temporary name beside it, then
// renamed, so that a reader never sees a part of it. False, with `problem`
// saying why, when it cannot.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& problem);
