// The screen renderer on a busy screen, every cell a different glyph and
// attribute, in the standard font when it is installed: one frame in 9 and
// in 8 dots a cell, and one frame drawn and written as a PNG file, as each
// headless snapshot is.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/busy_screen.h"
#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"
#include "platform/host/picture/png_image.h"
#include "platform/host/picture/screen_render.h"

namespace {

void BM_RenderScreen(benchmark::State& state) {
  const VgaFont font = BenchFont();
  FillBusyScreen();
  RenderOptions options;
  options.dotsPerCell = static_cast<int>(state.range(0));
  ScreenPicture picture;
  bool phase = false;
  for (auto _ : state) {
    options.blinkShown = phase = !phase;
    RenderScreen(font, options, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderScreen)->Arg(9)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same screen in a font loaded into font memory, of 16, 14 or 8 lines
// (on 400, 350 and 400 lines), in two sets picked by attribute bit 3.
void BM_RenderLoadedFont(benchmark::State& state) {
  const VgaFont font = BenchFont();
  FillBusyScreen();
  const int lines = static_cast<int>(state.range(0));
  std::vector<std::uint8_t> rows(256 * static_cast<std::size_t>(lines));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = font.rows[i / lines][i % lines];
  for (int set : {0, 1}) LoadGlyphs(set, 0, 256, lines, rows);
  UseTwoGlyphSets(true);
  SetScanLines(lines == 14 ? 350 : 400);
  RenderOptions options;
  ScreenPicture picture;
  for (auto _ : state) {
    RenderScreen(font, options, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
  LoadStandardFont();
  SetScanLines(400);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderLoadedFont)->Arg(16)->Arg(14)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_RenderAndWritePng(benchmark::State& state) {
  const VgaFont font = BenchFont();
  FillBusyScreen();
  const std::string stamp =
      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::string path =
      (std::filesystem::temp_directory_path() / ("krv-render-bench-" + stamp + ".png")).string();
  ScreenPicture picture;
  std::string problem;
  for (auto _ : state) {
    RenderScreen(font, RenderOptions{}, picture);
    if (!WritePng(picture, path, problem)) {
      state.SkipWithError(problem.c_str());
      break;
    }
  }
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
  std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_RenderAndWritePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
