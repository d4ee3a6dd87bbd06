// Peak memory of the real programs under the headless front-end, as the
// kernel counts it (the largest resident set): the viewer listing 10,000 art
// files and walking to the end of the list, the viewer playing a 64 MiB art
// file, and the generator completing a form. Each case is one run of the
// binary; the figure is the counter peak_KiB (wall time is reported too).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

// Character art with a record naming it, as the pack tool makes it.
std::string ArtFile(const std::string& art, const std::string& title) {
  return KrvFileBytes({SauceFields{title, "", "", "", 1, 0, {}}, art});
}

void Measure(benchmark::State& state, const std::string& binary, const std::string& drive,
             const std::string& keys) {
  long peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run(binary, {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys}, drive);
    const int code = run.Wait();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (code != 0)
      state.SkipWithError(("exit code " + std::to_string(code) + ": " + run.Errors()).c_str());
    peak = std::max(peak, run.PeakKib());
  }
  state.counters["peak_KiB"] = static_cast<double>(peak);
}

void ViewerListingTenThousandFiles(benchmark::State& state) {
  TempDir drive;
  for (int i = 0; i < 10'000; ++i)
    WriteFileBytes(fs::path(drive.Path()) / ("art piece " + std::to_string(100'000 + i) + ".KRV"),
                   ArtFile("piece\r\n", "Piece " + std::to_string(i)));
  Measure(state, PACKVIEW, drive.Path(), "End PgUp Home End Enter Space Esc");
}

void ViewerPlayingSixtyFourMegabytes(benchmark::State& state) {
  TempDir drive;
  // Written line by line: a child forked from a large process would count
  // the parent's pages as its own until it starts the program.
  {
    std::ofstream file(fs::path(drive.Path()) / "HUGE.KRV", std::ios::binary);
    file << "KRV1\r\n";
    std::size_t size = 6;
    for (int row = 0; size + 200 < (64 << 20); ++row) {
      const std::string line = "\x1B[0;" + std::to_string(30 + row % 8) + "m" +
                               std::string(70, static_cast<char>(0xB0 + row % 3)) + "\r\n";
      file << line;
      size += line.size();
    }
    file << '\x1A'
         << SauceRecordBytes({"Sixty-four megabytes", "", "", "", 1, 0, {}},
                             static_cast<std::uint32_t>(size));
  }
  Measure(state, PACKVIEW, drive.Path(), "Enter Space Esc");
}

void GeneratorCompletingAForm(benchmark::State& state) {
  TempDir drive;
  std::string keys = "\"1\"";
  for (int field = 0; field < 14; ++field) keys += " \"An answer typed into the field\" Enter";
  Measure(state, APPGEN, drive.Path(), keys + " \"4\"");
}

}  // namespace

BENCHMARK(ViewerListingTenThousandFiles)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerPlayingSixtyFourMegabytes)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratorCompletingAForm)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
