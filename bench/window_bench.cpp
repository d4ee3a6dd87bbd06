// Frames a second the window front-end shows during a full-screen palette
// fade: a busy screen, and each frame the 64 text-mode DAC entries a step
// further down or up, then presented (drawn, put into the texture, scaled
// into the window). Also a frame that shows nothing new, as at each blink
// tick while the screen stands still. SDL_VIDEODRIVER chooses the display
// (the offscreen driver when there is no X display), SDL_RENDER_DRIVER the
// renderer; the label names both.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/busy_screen.h"
#include "platform/host/window/window.h"
#include "platform/pc/virtual_pc.h"

namespace {

// The front-end at this scale, on a window of its own; nothing when no
// window can be opened.
std::unique_ptr<WindowFrontEnd> OpenFrontEnd(int scale, bool vsync, std::string& label,
                                             std::string& problem) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<WindowScreen> screen =
      WindowScreen::Open("window_bench", TextColumns * 9, TextRows * 16, Scale{scale, scale}, vsync,
                         problem);
  if (!screen) return nullptr;
  label = std::string(SDL_GetCurrentVideoDriver()) + " " + screen->RendererName() +
          (vsync ? " vsync" : "");
  return std::make_unique<WindowFrontEnd>(BenchFont(), RenderOptions{}, std::move(screen));
}

void BM_WindowFade(benchmark::State& state) {
  FillBusyScreen();
  std::string label, problem;
  const std::unique_ptr<WindowFrontEnd> window =
      OpenFrontEnd(static_cast<int>(state.range(0)), state.range(1) != 0, label, problem);
  if (!window) {
    state.SkipWithError(problem.c_str());
    return;
  }
  std::uint8_t full[64][3];
  for (int i = 0; i < 64; ++i)
    for (int c = 0; c < 3; ++c) full[i][c] = Pc.dac[i][c];
  std::uint64_t ticks = 0;
  int level = 63, step = -1;
  for (auto _ : state) {
    for (int i = 0; i < 64; ++i)
      for (int c = 0; c < 3; ++c) Pc.dac[i][c] = static_cast<std::uint8_t>(full[i][c] * level / 63);
    if (level + step < 0 || level + step > 63) step = -step;
    level += step;
    window->Present(ticks += TicksPerRetrace);
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(label);
}
BENCHMARK(BM_WindowFade)
    ->ArgNames({"scale", "vsync"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_WindowUnchanged(benchmark::State& state) {
  FillBusyScreen();
  std::string label, problem;
  const std::unique_ptr<WindowFrontEnd> window = OpenFrontEnd(1, false, label, problem);
  if (!window) {
    state.SkipWithError(problem.c_str());
    return;
  }
  window->Present(0);
  for (auto _ : state) window->Present(1);
  state.SetLabel(label);
}
BENCHMARK(BM_WindowUnchanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
