// Art mode on an archive: the real viewer opening a zip of 1,000 art files
// and showing the first page of its list (one run of the binary under the
// headless front-end, to the first key, wall time), beside the same files
// in a directory and the binary answering --version alone; and in the
// process, the listing of that zip and the unpacking of its last file.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/drives/archive_drive.h"
#include "platform/host/drives/archive_reader.h"
#include "platform/host/drives/directory_drive.h"
#include "tests/support/archive_writer.h"
#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int FileCount = 1000;

// A piece of some 6 KiB: coloured rows of shading and a SAUCE record.
std::string Piece(int i) {
  std::string art;
  for (int row = 0; row < 60; ++row)
    art += "\x1b[" + std::to_string(30 + (row + i) % 8) + ";4" + std::to_string(row % 8) + "m" +
           std::string(90, static_cast<char>(0xB0 + row % 3)) + "\r\n";
  return art + "\x1a" + SauceRecordBytes({"Piece " + std::to_string(i), "Nightjar", "Korvane", "19960412", 1, 1, {80, 60, 0, 0}},
                                         static_cast<std::uint32_t>(art.size()));
}

// The pack made once: as a zip, and as a directory of the same files.
struct Pack {
  Pack() {
    std::vector<ArchiveItem> items;
    for (int i = 0; i < FileCount; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%04d.ANS", i);
      items.push_back({name, Piece(i)});
      WriteFileBytes(fs::path(directory.Path()) / name, items.back().bytes);
    }
    zip = (fs::path(home.Path()) / "pack.zip").string();
    WriteFileBytes(zip, ArchiveBytes(items));
  }
  TempDir home, directory;
  std::string zip;
};

Pack& ThePack() {
  static Pack pack;
  return pack;
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    const auto start = Clock::now();
    const CommandResult run = RunCommand(PACKVIEW, arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=Esc"},
                                         ThePack().home.Path());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (run.code != 0) state.SkipWithError(("exit code " + std::to_string(run.code) + ": " + run.errors).c_str());
  }
}

void ViewerOnAZipOfAThousandFilesToTheFirstPage(benchmark::State& state) { TimeRuns(state, {ThePack().zip}); }

void ViewerOnADirectoryOfTheSameFilesToTheFirstPage(benchmark::State& state) {
  TimeRuns(state, {ThePack().directory.Path()});
}

void ViewerAnsweringVersionAlone(benchmark::State& state) { TimeRuns(state, {"--version"}); }

std::unique_ptr<ArchiveReader> OpenZip() {
  std::unique_ptr<DriveFile> file;
  OpenHostFile(ThePack().zip, file);
  auto reader = std::make_unique<ArchiveReader>(HostFileSource(std::move(file)));
  std::string why;
  reader->Open(why);
  return reader;
}

void ListingTheZip(benchmark::State& state) {
  ThePack();
  for (auto _ : state) benchmark::DoNotOptimize(OpenZip()->Entries().size());
}

void UnpackingItsLastFile(benchmark::State& state) {
  ThePack();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<ArchiveReader> reader = OpenZip();
    const ArchiveEntry& last = *reader->Find("P0999.ANS");
    state.ResumeTiming();
    std::shared_ptr<const std::string> bytes;
    std::string why;
    if (!reader->Unpack(last, bytes, why)) state.SkipWithError(why.c_str());
  }
}

}  // namespace

BENCHMARK(ViewerOnAZipOfAThousandFilesToTheFirstPage)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerOnADirectoryOfTheSameFilesToTheFirstPage)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerAnsweringVersionAlone)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ListingTheZip)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackingItsLastFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
