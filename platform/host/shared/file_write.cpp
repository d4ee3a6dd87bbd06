/*
 * Writes to "path.part" and renames it onto the path, removing the partial file on failure.
 */
#include "platform/host/shared/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& problem) {
  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing writes out buffered bytes, so its failure counts too; it comes first in the condition
  // so that it happens even after a failed write.
  if (file) written = std::fclose(file) == 0 && written;
  if (written && std::rename(partial.c_str(), path.c_str()) == 0) return true;
  problem = std::strerror(errno);
  std::remove(partial.c_str());
  return false;
}
