// Throughput of playback: a 1 MiB art file on drive C: through PlayArtFile
// into the virtual screen, file reads included.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/rate_table.h"
#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/canvas/canvas.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/play_art_file.h"
#include "platform/dos/dos_services.h"
#include "platform/host/drives/directory_drive.h"
#include "platform/host/headless/headless.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/text_console.h"
#include "platform/seam/drive.h"
#include "platform/seam/front_end.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

constexpr std::size_t ArtSize = 1u << 20;

// Drawn art in the proportions of real files: about a third of the bytes in
// escape sequences, mostly colour changes of one to three parameters and now
// and then a cursor-forward gap, between runs of blocks and ASCII; CR LF at
// the end of each row. A six-byte header before, end-of-file marker and
// record after.
std::string ArtFile() {
  std::mt19937 random(0x4B5256);  // the engine's output is the same everywhere
  const auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
  const auto number = [&below](unsigned n) { return std::to_string(below(n)); };
  std::string art = "\x1b[0m\r\n";
  while (art.size() < ArtSize - 129) {
    for (unsigned column = 0; column < 80;) {
      switch (below(10)) {
        case 0: {
          const unsigned gap = 1 + below(std::min(16u, 80 - column));
          art += "\x1b[" + std::to_string(gap) + "C";
          column += gap;
          continue;
        }
        case 1:
          art += "\x1b[" + number(2) + ";3" + number(8) + ";4" + number(8) + "m";
          break;
        case 2:
        case 3:
          art += "\x1b[" + number(2) + ";3" + number(8) + "m";
          break;
        default:
          art += "\x1b[3" + number(8) + "m";
      }
      const unsigned run = 1 + below(std::min(28u, 80 - column));
      const bool blocks = below(3) != 0;
      for (unsigned i = 0; i < run; ++i)
        art += static_cast<char>(blocks ? "\xB0\xB1\xB2\xDB\xDC\xDF"[below(6)] : ' ' + below(95));
      column += run;
    }
    art += "\r\n";
  }
  art.resize(ArtSize - 129);
  art += '\x1A';
  return art + SauceRecordBytes({}, ArtSize - 129);
}

void UseSurface(bool canvas) {
  AnsiUseSurface(canvas ? AnsiSurfaceKind::Canvas : AnsiSurfaceKind::DosScreen);
}

// Rates in bytes of the file, so that the rows compare. In art mode the
// piece is drawn on a canvas that holds every row (about 16,000 here) and
// the view is drawn every few kilobytes.
void PlayArt(benchmark::State& state, bool artMode) {
  StartArtMode(artMode);
  UseSurface(artMode);
  for (auto _ : state) {
    PlayArtFile("ART.KRV");
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * ArtSize);
  if (artMode) state.counters["canvas rows"] = static_cast<double>(CanvasRows());
  StartArtMode(false);
  UseSurface(false);
}

// The emulator alone on the bytes PlayArtFile hands it, in its blocks of
// 64 KiB, after the same 25 line ends, or onto a new canvas.
void EmulateArt(benchmark::State& state, const std::string& file, bool canvas) {
  constexpr std::size_t Block = 64 * 1024;
  const auto* played = reinterpret_cast<const std::uint8_t*>(file.data()) + 6;
  const std::size_t count = file.size() - 6 - 129;
  UseSurface(canvas);
  for (auto _ : state) {
    if (canvas)
      StartCanvas(TextColumns);
    else
      for (int i = 0; i < TextRows; ++i) NewLine();
    for (std::size_t at = 0; at < count; at += Block)
      AnsiPutBytes(played + at, std::min(Block, count - at));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * ArtSize);
  UseSurface(false);
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/krv-play-bench-XXXXXX";
  if (!::mkdtemp(dir)) return 1;
  const std::filesystem::path art = std::filesystem::path(dir) / "ART.KRV";
  static const std::string file = ArtFile();
  std::ofstream(art, std::ios::binary) << file;
  std::filesystem::current_path(dir);

  static HeadlessFrontEnd frontEnd(KeyScript(std::string()), "", "play_bench");
  StartHostWith(frontEnd);
  StartConsole();
  static DirectoryDrive drive;
  UseDrive(drive);
  StartDos();
  AnsiReset();

  benchmark::RegisterBenchmark("Emulator/1MiB",
                               [](benchmark::State& state) { EmulateArt(state, file, false); });
  benchmark::RegisterBenchmark("Emulator/1MiB/canvas",
                               [](benchmark::State& state) { EmulateArt(state, file, true); });
  benchmark::RegisterBenchmark("PlayArtFile/1MiB",
                               [](benchmark::State& state) { PlayArt(state, false); });
  benchmark::RegisterBenchmark("PlayArtFile/1MiB/art mode",
                               [](benchmark::State& state) { PlayArt(state, true); });
  const int code = RunWithRateTable(argc, argv,
                                    {{"Emulator/1MiB", "Emulator/1MiB/canvas", "PlayArtFile/1MiB",
                                      "PlayArtFile/1MiB/art mode"}});
  std::filesystem::remove_all(dir);
  return code;
}
