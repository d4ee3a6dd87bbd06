// Draws every snapshot of a headless run as the VGA shows it, in each blink
// phase of the text and of the cursor, for the browser test to compare the
// page's canvas with: SNAPSHOTS/NNNN.txt gives OUT/NNNN-K.rgba, K = 1, 2,
// ... for the pictures that differ, each width x 400 dots of RGBA.

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/picture/screen_render.h"
#include "platform/host/picture/vga_font_file.h"
#include "tests/support/snapshot_machine.h"
#include "tests/support/snapshot_reader.h"

namespace {

bool WriteRgba(const std::string& path, const ScreenPicture& picture) {
  std::vector<char> bytes;
  bytes.reserve(picture.pixels.size() * 4);
  for (const std::uint32_t pixel : picture.pixels) {
    bytes.push_back(static_cast<char>(pixel >> 16));
    bytes.push_back(static_cast<char>(pixel >> 8));
    bytes.push_back(static_cast<char>(pixel));
    bytes.push_back(static_cast<char>(0xFF));
  }
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: web_looks SNAPSHOTS OUT\n");
    return 2;
  }
  std::string problem;
  const std::optional<VgaFont> font = LoadVgaFont(VgaFontPath(), problem);
  if (!font) {
    std::fprintf(stderr, "web_looks: %s\n", problem.c_str());
    return 1;
  }
  const std::string out = argv[2];
  for (const Snapshot& snapshot : ReadSnapshots(argv[1])) {
    RestoreSnapshot(snapshot);
    std::vector<ScreenPicture> looks;
    for (const bool text : {true, false}) {
      for (const bool cursor : {true, false}) {
        ScreenPicture picture;
        RenderScreen(*font,
                     RenderOptions{.dotsPerCell = 9, .blinkShown = text, .cursorShown = cursor},
                     picture);
        bool seen = false;
        for (const ScreenPicture& look : looks) seen = seen || look.pixels == picture.pixels;
        if (!seen) looks.push_back(std::move(picture));
      }
    }
    for (std::size_t k = 0; k < looks.size(); ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "/%04d-%zu.rgba", snapshot.number, k + 1);
      if (!WriteRgba(out + name, looks[k])) {
        std::fprintf(stderr, "web_looks: cannot write %s%s\n", out.c_str(), name);
        return 1;
      }
    }
  }
  return 0;
}
