// Plays files through the emulator's block entry, each in blocks of sizes
// that vary from file to file and block to block (so that sequences are cut
// at every kind of place), and writes a ReplayRecord to standard output
// after each file. Built twice, on the emulator and on its byte-by-byte
// build, so that the two can be compared.
//
// ansi_replay plain|art LIST: LIST names one file a line; the emulator is
// reset once at the start, so that state carries from file to file. Art
// mode draws on one canvas of 80 columns for the whole list.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/canvas/canvas.h"
#include "platform/host/headless/headless.h"
#include "platform/pc/display_hardware.h"
#include "platform/host/host.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/text_console.h"
#include "tests/ansi/replay_record.h"
#include "tests/support/split_mix.h"

namespace {

// The same block sizes in both builds.
std::size_t BlockSize(Random& random) {
  constexpr std::size_t sizes[] = {1, 2, 3, 5, 8, 13, 49, 50, 51, 255, 4096, 65536};
  return sizes[random.Next() % std::size(sizes)];
}

// FNV-1a over every cell of the canvas.
std::uint64_t CanvasDigest() {
  std::uint64_t digest = 0xCBF29CE484222325;
  for (std::size_t row = 0; row < CanvasRows(); ++row) {
    const std::uint8_t* cells = CanvasRow(row);
    for (int i = 0; i < 2 * CanvasWidth(); ++i) digest = (digest ^ cells[i]) * 0x100000001B3;
  }
  return digest;
}

ReplayRecord TakeRecord(HeadlessFrontEnd& frontEnd) {
  ReplayRecord r{};
  std::memcpy(r.screen, ScreenCells, ScreenBytes);
  r.canvasRows = CanvasRows();
  r.canvasColumn = CanvasColumn();
  r.canvasRow = CanvasCursorRow();
  r.canvasDigest = CanvasDigest();
  r.cursorColumn = Pc.cursorColumn;
  r.cursorRow = Pc.cursorRow;
  const ConsoleWindow w = CurrentWindow();
  r.window[0] = w.left;
  r.window[1] = w.top;
  r.window[2] = w.right;
  r.window[3] = w.bottom;
  r.attribute = CurrentAttribute();
  r.iceColours = IceColours();
  r.pendingLength = static_cast<std::uint8_t>(Ansi.Pending.Length());
  std::memcpy(r.pending, Ansi.Pending.View().data(), Ansi.Pending.Length());
  r.foreground = Ansi.Foreground;
  r.background = Ansi.Background;
  r.bold = Ansi.Bold;
  r.blink = Ansi.Blink;
  r.reverse = Ansi.Reverse;
  r.attrChanged = Ansi.AttrChanged;
  r.savedRow = Ansi.SavedRow;
  r.savedColumn = Ansi.SavedColumn;
  r.beeps = Pc.beeps;
  r.toneCalls = Pc.toneCalls;
  r.toneHz = Pc.toneHz;
  r.now = frontEnd.Now();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "plain") != 0 && std::strcmp(argv[1], "art") != 0)) {
    std::fputs("usage: ansi_replay plain|art LIST\n", stderr);
    return 64;
  }
  std::ifstream list(argv[2]);
  if (!list) {
    std::fprintf(stderr, "ansi_replay: cannot read %s\n", argv[2]);
    return 66;
  }
  HeadlessFrontEnd frontEnd(KeyScript(std::string()), "", "ansi_replay");
  StartHostWith(frontEnd);
  StartConsole();
  AnsiReset();
  const bool art = std::strcmp(argv[1], "art") == 0;
  AnsiUseSurface(art ? AnsiSurfaceKind::Canvas : AnsiSurfaceKind::DosScreen);
  StartCanvas(TextColumns);

  Random random(0x4B5256);
  for (std::string path; std::getline(list, path);) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "ansi_replay: cannot read %s\n", path.c_str());
      return 66;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t count = std::min(BlockSize(random), bytes.size() - at);
      AnsiPutBytes(bytes.data() + at, count);
      at += count;
    }
    const ReplayRecord record = TakeRecord(frontEnd);
    std::fwrite(&record, sizeof record, 1, stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 74;
}
