// The terminal presenter: the bytes a frame writes and the time it takes to
// make it, for a full repaint of a busy art screen, a picker's highlight
// move, one step of a palette fade, a two-cell change and an unchanged
// screen, in each colour mode. Real art from the corpus, played through the
// viewer's emulator, gives the repaint figures for every screen there.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "packview/ansi/ansi.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/cp437.h"
#include "platform/seam/front_end.h"
#include "platform/host/headless/headless.h"
#include "platform/host/terminal/terminal_presenter.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"
#include "tests/support/split_mix.h"

namespace {

struct Screen {
  std::uint8_t cells[ScreenBytes];
};

// mode:3 sets the terminal's 16 palette entries from the DAC.
const ColourMode Modes[] = {ColourMode::TrueColour, ColourMode::Palette256, ColourMode::Basic16,
                            ColourMode::TerminalPalette};

// Art as it is drawn: runs of one to eight cells in one colour, of blocks,
// shades and half blocks, blanks, and now and then some letters.
Screen BusyArt() {
  static constexpr std::uint8_t blocks[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE, 0xFE};
  Random random(0x4B5256);
  Screen screen;
  for (int i = 0; i < TextColumns * TextRows;) {
    const int run = 1 + static_cast<int>(random.Below(8));
    const std::uint8_t attribute =
        static_cast<std::uint8_t>(random.Below(16) | random.Below(8) << 4);
    const unsigned kind = random.Below(10);
    for (int k = 0; k < run && i < TextColumns * TextRows; ++k, ++i) {
      screen.cells[2 * i] = kind < 6   ? blocks[random.Below(std::size(blocks))]
                            : kind < 9 ? std::uint8_t{0x20}
                                       : static_cast<std::uint8_t>('A' + random.Below(26));
      screen.cells[2 * i + 1] = attribute;
    }
  }
  return screen;
}

std::size_t GlyphBytes(const std::uint8_t* cells) {
  std::size_t bytes = 0;
  for (int i = 0; i < TextColumns * TextRows; ++i) bytes += Cp437Glyph(cells[2 * i]).size();
  return bytes;
}

void Show(const Screen& screen) { std::memcpy(ScreenCells, screen.cells, ScreenBytes); }

void Report(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes"] = static_cast<double>(bytes);
}

// (a) Everything drawn anew, as after a resize.
void FullRepaint(benchmark::State& state) {
  StartMachine();
  const Screen art = BusyArt();
  Show(art);
  Presenter presenter({Modes[state.range(0)]});
  std::string out;
  for (auto _ : state) {
    out.clear();
    presenter.Forget();
    presenter.Frame(out, true);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, out.size());
  const std::size_t glyphs = GlyphBytes(art.cells);
  state.counters["glyph_bytes"] = static_cast<double>(glyphs);
  state.counters["x_glyphs"] = static_cast<double>(out.size()) / static_cast<double>(glyphs);
}

// (b) The picker's highlight moves down one entry: the old entry's 14 cells
// go back to the list colours, the new one's take the bar's, and the
// information panel's four rows of text change.
void HighlightMove(benchmark::State& state) {
  StartMachine();
  Screen screens[2];
  for (int s = 0; s < 2; ++s) {
    Screen& screen = screens[s];
    for (int i = 0; i < TextColumns * TextRows; ++i) {
      screen.cells[2 * i] = static_cast<std::uint8_t>('a' + i % 26);
      screen.cells[2 * i + 1] = 0x1F;
    }
    for (int row = 4; row < 8; ++row) {
      for (int column = 40; column < 76; ++column) {
        const int i = row * TextColumns + column;
        screen.cells[2 * i] =
            static_cast<std::uint8_t>(s ? 'A' + (column + row) % 26 : 'a' + column % 26);
        screen.cells[2 * i + 1] = 0x1E;
      }
    }
    const int highlighted = 5 + s;
    for (int column = 2; column < 16; ++column)
      screen.cells[2 * (highlighted * TextColumns + column) + 1] = 0x70;
  }
  Presenter presenter({Modes[state.range(0)]});
  std::string out;
  Show(screens[1]);
  presenter.Frame(out, true);
  int next = 0;
  for (auto _ : state) {
    Show(screens[next]);
    next ^= 1;
    out.clear();
    presenter.Frame(out, true);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, out.size());
}

// A two-cell change: two cells far apart take another glyph in colours
// unlike those around them, and back.
void TwoCells(benchmark::State& state) {
  StartMachine();
  Show(BusyArt());
  Presenter presenter({Modes[state.range(0)]});
  std::string out;
  presenter.Frame(out, true);
  const int cells[2] = {5 * TextColumns + 10, 20 * TextColumns + 60};
  std::uint8_t was[2][2];
  for (int k = 0; k < 2; ++k) std::memcpy(was[k], ScreenCells + 2 * cells[k], 2);
  bool marked = false;
  const auto change = [&] {
    marked = !marked;
    for (int k = 0; k < 2; ++k) {
      ScreenCells[2 * cells[k]] = marked ? 0x10 : was[k][0];
      ScreenCells[2 * cells[k] + 1] =
          marked ? static_cast<std::uint8_t>(0x4E - k * 0x31) : was[k][1];
    }
    out.clear();
    presenter.Frame(out, true);
  };
  for (auto _ : state) {
    change();
    benchmark::DoNotOptimize(out.data());
  }
  // The larger of the two ways.
  change();
  const std::size_t first = out.size();
  change();
  Report(state, std::max(first, out.size()));
}

// (c) One step of a fade to black: every DAC entry of the text colours one
// level darker, so every cell is drawn again in new colours.
void FadeStep(benchmark::State& state) {
  StartMachine();
  Show(BusyArt());
  Presenter presenter({Modes[state.range(0)]});
  std::string out;
  presenter.Frame(out, true);
  std::uint8_t full[256][3];
  std::memcpy(full, Pc.dac, sizeof full);
  int step = 0;
  for (auto _ : state) {
    step = step % 60 + 1;
    for (int entry = 0; entry < 256; ++entry)
      for (int c = 0; c < 3; ++c)
        Pc.dac[entry][c] = static_cast<std::uint8_t>(std::max(0, full[entry][c] - step));
    out.clear();
    presenter.Frame(out, true);
    benchmark::DoNotOptimize(out.data());
  }
  // The figure for the first step down from the full palette.
  std::memcpy(Pc.dac, full, sizeof full);
  out.clear();
  presenter.Forget();
  presenter.Frame(out, true);
  for (int entry = 0; entry < 256; ++entry)
    for (int c = 0; c < 3; ++c)
      Pc.dac[entry][c] = static_cast<std::uint8_t>(std::max(0, full[entry][c] - 1));
  out.clear();
  presenter.Frame(out, true);
  Report(state, out.size());
}

void Unchanged(benchmark::State& state) {
  StartMachine();
  Show(BusyArt());
  Presenter presenter({Modes[state.range(0)]});
  std::string out;
  presenter.Frame(out, true);
  for (auto _ : state) {
    out.clear();
    presenter.Frame(out, true);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, out.size());
}

// The screen each art file of the corpus leaves when played from a cleared
// screen, up to its end-of-file mark.
std::vector<Screen> CorpusScreens(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".ans" || extension == ".ANS"))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  static HeadlessFrontEnd frontEnd(KeyScript(std::string()), "", "terminal_presenter_bench");
  std::vector<Screen> screens;
  for (const auto& path : files) {
    StartHostWith(frontEnd);
    StartConsole();
    AnsiReset();
    std::ifstream in(path, std::ios::binary);
    for (std::istreambuf_iterator<char> it(in), end; it != end && *it != '\x1a'; ++it)
      AnsiPutByte(static_cast<std::uint8_t>(*it));
    Screen screen;
    std::memcpy(screen.cells, ScreenCells, ScreenBytes);
    screens.push_back(screen);
  }
  return screens;
}

// (a) on real art: a full repaint of each corpus screen in turn; the byte
// figures are over all of them.
void CorpusRepaint(benchmark::State& state, const std::vector<Screen>& screens) {
  StartMachine();
  Presenter presenter({Modes[state.range(0)]});
  std::string out;
  std::size_t next = 0;
  for (auto _ : state) {
    Show(screens[next]);
    next = (next + 1) % screens.size();
    out.clear();
    presenter.Forget();
    presenter.Frame(out, true);
    benchmark::DoNotOptimize(out.data());
  }
  double worst = 0, total = 0, glyphTotal = 0;
  for (const Screen& screen : screens) {
    Show(screen);
    out.clear();
    presenter.Forget();
    presenter.Frame(out, true);
    const double glyphs = static_cast<double>(GlyphBytes(screen.cells));
    worst = std::max(worst, static_cast<double>(out.size()) / glyphs);
    total += static_cast<double>(out.size());
    glyphTotal += glyphs;
  }
  state.counters["screens"] = static_cast<double>(screens.size());
  state.counters["mean_bytes"] = total / static_cast<double>(screens.size());
  state.counters["x_glyphs"] = total / glyphTotal;
  state.counters["worst_x_glyphs"] = worst;
}

void ForEachMode(const char* name, void (*run)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, run)->DenseRange(0, 3)->ArgName("mode");
}

}  // namespace

int main(int argc, char** argv) {
  ForEachMode("Presenter/full_repaint", FullRepaint);
  ForEachMode("Presenter/highlight_move", HighlightMove);
  ForEachMode("Presenter/fade_step", FadeStep);
  ForEachMode("Presenter/two_cells", TwoCells);
  ForEachMode("Presenter/unchanged", Unchanged);

  static std::vector<Screen> corpus;
  std::error_code error;
  if (std::filesystem::is_directory(KRV_ART_CORPUS, error)) corpus = CorpusScreens(KRV_ART_CORPUS);
  if (!corpus.empty()) {
    benchmark::RegisterBenchmark("Presenter/corpus_repaint",
                                 [](benchmark::State& state) { CorpusRepaint(state, corpus); })
        ->DenseRange(0, 3)
        ->ArgName("mode");
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
