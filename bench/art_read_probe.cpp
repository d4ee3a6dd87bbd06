// Reads one art file as the viewer does, from its bytes to a picture of
// cells, and says what it read: the benchmark's process beside the peer's.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "packview/formats/art_kind.h"
#include "packview/formats/read_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_read_probe FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return 2;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  SauceInfo sauce;
  const bool found = ReadSauceBytes(bytes, sauce);
  const std::span<const std::uint8_t> file(bytes);
  const ArtKind kind = IdentifyArt(argv[1], file.first(std::min<std::size_t>(file.size(), 4096)),
                                   found ? &sauce : nullptr);
  ArtPicture picture;
  ReadArt(kind.format, file, found ? &sauce : nullptr, picture);
  std::printf("%s %d x %d%s%s\n", kind.description.c_str(), picture.width, picture.height,
              picture.stopped.empty() ? "" : ", ", picture.stopped.c_str());
  return picture.height > 0 ? 0 : 1;
}
