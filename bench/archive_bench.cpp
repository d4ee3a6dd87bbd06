// Art mode on an archive: the real viewer opening a zip of 1,000 art files
// and showing the first page of its list (one run of the binary under the
// headless front-end, to the first key, wall time), beside the same files
// in a directory and the binary answering --version alone; in the
// process, the listing of that zip by the library's reader and by the zip
// reader that needs none, and the unpacking of its last file; and the
// viewer's peak memory listing archives of deep names, beside the bytes of
// the names themselves.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/drives/archive_drive.h"
#include "platform/host/drives/archive_reader.h"
#include "platform/host/drives/directory_drive.h"
#include "platform/host/drives/zip_reader.h"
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
  return art + "\x1a" +
         SauceRecordBytes({"Piece " + std::to_string(i),
                           "Nightjar",
                           "Korvane",
                           "19960412",
                           1,
                           1,
                           {80, 60, 0, 0}},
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
    const CommandResult run =
        RunCommand(PACKVIEW, arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=Esc"},
                   ThePack().home.Path());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (run.code != 0)
      state.SkipWithError(("exit code " + std::to_string(run.code) + ": " + run.errors).c_str());
  }
}

void ViewerOnAZipOfAThousandFilesToTheFirstPage(benchmark::State& state) {
  TimeRuns(state, {ThePack().zip});
}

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

void ListingTheZipWithoutALibrary(benchmark::State& state) {
  ThePack();
  for (auto _ : state) {
    std::unique_ptr<DriveFile> file;
    OpenHostFile(ThePack().zip, file);
    ZipReader reader(HostFileSource(std::move(file)),
                     [](std::string_view, std::uint64_t, std::string&, std::string&) {
                       return false;
                     });
    std::string why;
    reader.Open(why);
    benchmark::DoNotOptimize(reader.Entries().size());
  }
}

// One run of the viewer on a zip of these names, listing it to the first
// key: its peak resident set, and the bytes of the names.
void MeasureListing(benchmark::State& state, const std::vector<std::string>& names) {
  TempDir dir;
  std::vector<ArchiveItem> items;
  double nameBytes = 0;
  for (const std::string& name : names) {
    items.push_back({name, "x"});
    nameBytes += static_cast<double>(name.size());
  }
  WriteFileBytes(fs::path(dir.Path()) / "deep.zip", ArchiveBytes(items, ArchiveKind::ZipStored));
  const fs::path run = fs::path(dir.Path()) / "run";
  WriteFileBytes(run, std::string("#!/bin/sh\nexec \"") + PACKVIEW + "\" deep.zip\n");
  fs::permissions(run, fs::perms::owner_all);
  long peak = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    ProgramRun viewer(run.string(), {"KRV_FRONTEND=headless", "KRV_KEYS=Esc"}, dir.Path());
    const int code = viewer.Wait();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (code != 0)
      state.SkipWithError(("exit code " + std::to_string(code) + ": " + viewer.Errors()).c_str());
    peak = std::max(peak, viewer.PeakKib());
  }
  state.counters["peak_KiB"] = static_cast<double>(peak);
  state.counters["names_KiB"] = nameBytes / 1024;
}

// Four names of 64 KiB, a folder a level: all past the bounds.
void ViewerListingFourNamesOf64KiB(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    std::string name;
    while (name.size() < 65536 - 8) name += "a/";
    names.push_back(name + std::to_string(i) + ".ans");
  }
  MeasureListing(state, names);
}

// The most the bounds list: 16,384 names, each 64 folders deep and nearly
// 4,096 bytes long, none sharing a folder.
void ViewerListingTheDeepestNamesAllowed(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < 16384; ++i) {
    char top[16];
    std::snprintf(top, sizeof top, "d%05d/", i);
    std::string name = top;
    for (int level = 0; level < 62; ++level) name += std::string(62, 'a') + "/";
    names.push_back(name + "x.ans");
  }
  MeasureListing(state, names);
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

BENCHMARK(ViewerOnAZipOfAThousandFilesToTheFirstPage)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerOnADirectoryOfTheSameFilesToTheFirstPage)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerAnsweringVersionAlone)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ListingTheZip)->Unit(benchmark::kMillisecond);
BENCHMARK(ListingTheZipWithoutALibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(UnpackingItsLastFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerListingFourNamesOf64KiB)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerListingTheDeepestNamesAllowed)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
