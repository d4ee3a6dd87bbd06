#include "platform/host/picture/vga_font_file.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* StandardFontPath = "/usr/share/consolefonts/default8x16.psf.gz";
// Far more than any console font; a larger file, or one that inflates to
// more, is not one.
constexpr std::size_t MostFontBytes = 16u << 20;

}  // namespace

// gzread reads a plain file as it stands.
bool ReadFontFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem) {
  errno = 0;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) {
    problem = errno ? std::strerror(errno) : "it cannot be opened";
    return false;
  }
  constexpr std::size_t Chunk = 64 * 1024;
  int read = 0;
  do {
    const std::size_t had = bytes.size();
    if (had > MostFontBytes) {
      gzclose(file);
      problem = "it is larger than any console font";
      return false;
    }
    bytes.resize(had + Chunk);
    read = gzread(file, bytes.data() + had, Chunk);
    bytes.resize(had + static_cast<std::size_t>(std::max(read, 0)));
  } while (read > 0);
  int error = Z_OK;
  // The message lives in the stream, so it is taken before the stream is
  // closed; it begins with the file's name, which the problem has already.
  std::string message = gzerror(file, &error);
  if (message.rfind(path + ": ", 0) == 0) message.erase(0, path.size() + 2);
  const int savedErrno = errno;
  gzclose(file);
  if (read < 0 || (error != Z_OK && error != Z_STREAM_END)) {
    problem = error == Z_ERRNO ? std::strerror(savedErrno) : "it is damaged: " + message;
    return false;
  }
  return true;
}

std::string VgaFontPath() {
  const char* chosen = std::getenv("KRV_FONT");
  return chosen && *chosen ? chosen : StandardFontPath;
}

std::optional<VgaFont> LoadVgaFont(const std::string& path, std::string& problem, int lines,
                                   GlyphOrder order) {
  std::vector<std::uint8_t> bytes;
  std::string what;
  std::optional<VgaFont> font;
  if (ReadFontFile(path, bytes, what)) font = ParseVgaFont(bytes, what, lines, order);
  if (!font)
    problem =
        path + (path == StandardFontPath ? " (Debian package console-data)" : "") + ": " + what;
  return font;
}
