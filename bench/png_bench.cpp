// Pictures of whole pieces, whole-process wall time: the shared corpus's
// character art drawn to PNG by packview --png (one process for the folder,
// on one core and on several, and one process a file) beside the public
// archives' renderer, ansilove, run as its users run it, one process a
// file; a pack of 1,000 files with --jobs beside ansilove under xargs -P
// on the same cores; and the memory a piece of 100,000 rows takes.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/archive_writer.h"
#include "tests/support/command_run.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string Packview = PACKVIEW;
const std::string Ansilove = "/usr/bin/ansilove";
std::string Corpus = KRV_ART_CORPUS;  // --corpus=DIR puts it elsewhere
constexpr std::size_t PackFiles = 1000;
// Both renderers are given the same cores.
const int Cores = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));

// The character art both draw, copied flat under names of their own so
// that every picture has one place.
struct Pieces {
  Pieces() {
    std::vector<fs::path> found;
    if (fs::exists(Corpus))
      for (const auto& entry : fs::recursive_directory_iterator(Corpus)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
          c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (entry.is_regular_file() &&
            (extension == ".ans" || extension == ".asc" || extension == ".ice" ||
             extension == ".nfo" || extension == ".diz"))
          found.push_back(entry.path());
      }
    std::sort(found.begin(), found.end());
    for (std::size_t i = 0; i < found.size(); ++i) {
      char prefix[32];
      std::snprintf(prefix, sizeof prefix, "%04zu_", i);
      const std::string name = prefix + found[i].filename().string();
      fs::copy_file(found[i], fs::path(folder.Path()) / name);
      names.push_back(name);
    }
    // The pack: every piece under two names, to 1,000 files, as a folder
    // and as a zip.
    std::vector<ArchiveItem> items;
    for (std::size_t i = 0; !names.empty() && items.size() < PackFiles; ++i) {
      const std::string& name = names[i % names.size()];
      const std::string copy = (i < names.size() ? "a_" : "b_") + name;
      items.push_back({copy, ReadFileBytes(fs::path(folder.Path()) / name)});
      WriteFileBytes(fs::path(pack.Path()) / copy, items.back().bytes);
      packNames.push_back(copy);
    }
    zip = (fs::path(home.Path()) / "pack.zip").string();
    if (!items.empty()) WriteFileBytes(zip, ArchiveBytes(items));
  }
  TempDir home, folder, pack;
  std::vector<std::string> names, packNames;
  std::string zip;
};

Pieces& ThePieces() {
  static Pieces pieces;
  return pieces;
}

std::map<std::string, double> Seconds;  // the last run of each case

bool Ready(benchmark::State& state, bool needsAnsilove) {
  if (ThePieces().names.empty()) {
    state.SkipWithError("the shared corpus is not there");
    return false;
  }
  if (needsAnsilove && ::access(Ansilove.c_str(), X_OK) != 0) {
    state.SkipWithError("ansilove is not installed");
    return false;
  }
  return true;
}

// Each iteration into a fresh output folder; the time of the runs alone.
template <typename Runs>
void Time(benchmark::State& state, const std::string& label, std::size_t files, Runs runs) {
  for (auto _ : state) {
    TempDir out;
    const auto start = Clock::now();
    const std::string failure = runs(out.Path());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    Seconds[label] = seconds;
    if (!failure.empty()) state.SkipWithError(failure.c_str());
  }
  state.counters["files/s"] = benchmark::Counter(static_cast<double>(files * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

std::string Failure(const CommandResult& run) {
  return run.code == 0 ? ""
                       : "exit code " + std::to_string(run.code) + ": " + run.errors.substr(0, 200);
}

void AnsiloveOneProcessAFile(benchmark::State& state) {
  if (!Ready(state, true)) return;
  const Pieces& p = ThePieces();
  Time(state, "ansilove", p.names.size(), [&](const std::string& out) {
    for (const std::string& name : p.names) {
      const CommandResult run =
          RunCommand(Ansilove,
                     {"-q", "-o", out + "/" + name + ".png", p.folder.Path() + "/" + name}, {});
      if (run.code != 0) return Failure(run);
    }
    return std::string();
  });
}

void PackviewOneProcessAFile(benchmark::State& state) {
  if (!Ready(state, false)) return;
  const Pieces& p = ThePieces();
  Time(state, "packview a file", p.names.size(), [&](const std::string& out) {
    for (const std::string& name : p.names) {
      const CommandResult run =
          RunCommand(Packview, {"-o", out + "/" + name + ".png", p.folder.Path() + "/" + name}, {});
      if (run.code != 0) return Failure(run);
    }
    return std::string();
  });
}

void PackviewTheFolderOnOneCore(benchmark::State& state) {
  if (!Ready(state, false)) return;
  const Pieces& p = ThePieces();
  Time(state, "packview folder, 1 job", p.names.size(), [&](const std::string& out) {
    return Failure(RunCommand(Packview, {"--png", out, "--jobs", "1", p.folder.Path()}, {}));
  });
}

void PackviewTheFolderOnTheCores(benchmark::State& state) {
  if (!Ready(state, false)) return;
  const Pieces& p = ThePieces();
  Time(state, "packview folder, jobs", p.names.size(), [&](const std::string& out) {
    return Failure(
        RunCommand(Packview, {"--png", out, "--jobs", std::to_string(Cores), p.folder.Path()}, {}));
  });
}

void AnsiloveThePackUnderXargs(benchmark::State& state) {
  if (!Ready(state, true)) return;
  const Pieces& p = ThePieces();
  const std::string script = "cd '" + p.pack.Path() + "' && ls | xargs -P " +
                             std::to_string(Cores) + " -I{} " + Ansilove +
                             " -q -o \"$0/{}.png\" {}";
  Time(state, "ansilove pack, xargs -P", p.packNames.size(), [&](const std::string& out) {
    return Failure(RunCommand("/bin/sh", {"-c", script, out}, {"PATH=/usr/bin:/bin"}));
  });
}

void PackviewThePackZip(benchmark::State& state) {
  if (!Ready(state, false)) return;
  const Pieces& p = ThePieces();
  Time(state, "packview pack zip, jobs", p.packNames.size(), [&](const std::string& out) {
    return Failure(
        RunCommand(Packview, {"--png", out, "--jobs", std::to_string(Cores), p.zip}, {}));
  });
}

void PackviewThePackFolder(benchmark::State& state) {
  if (!Ready(state, false)) return;
  const Pieces& p = ThePieces();
  Time(state, "packview pack folder, jobs", p.packNames.size(), [&](const std::string& out) {
    return Failure(
        RunCommand(Packview, {"--png", out, "--jobs", std::to_string(Cores), p.pack.Path()}, {}));
  });
}

// The largest resident set of the run's processes, in KiB, or -1 when the
// run failed: the run made in a child of ours, which reads it off its own
// waited-for children.
long PeakKibOf(const std::vector<std::string>& arguments) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const CommandResult run = RunCommand(Packview, arguments, {});
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const long kib = run.code == 0 ? usage.ru_maxrss : -1;
    if (::write(fds[1], &kib, sizeof kib) != sizeof kib) _exit(1);
    _exit(0);
  }
  ::close(fds[1]);
  long kib = -1;
  if (::read(fds[0], &kib, sizeof kib) != sizeof kib) kib = -1;
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return kib;
}

// 100,000 rows of 80 coloured cells: a picture of 720 x 1,600,000 pixels,
// 4.6 GB as 32-bit pixels, drawn a row of cells at a time.
void PackviewAPieceOf100000Rows(benchmark::State& state) {
  TempDir work;
  const std::string piece = work.Path() + "/TALL.ANS";
  std::string art;
  for (int r = 0; r < 100000; ++r)
    art += "\x1b[" + std::to_string(31 + r % 7) + "m" +
           std::string(79, static_cast<char>(0xB0 + r % 3)) + "\r\n";
  WriteFileBytes(piece, art);
  for (auto _ : state) {
    const auto start = Clock::now();
    const long kib = PeakKibOf({"-o", work.Path() + "/tall.png", piece});
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (kib < 0) state.SkipWithError("the piece was not drawn");
    state.counters["peak MiB"] = static_cast<double>(kib) / 1024;
  }
}

BENCHMARK(AnsiloveOneProcessAFile)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PackviewOneProcessAFile)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PackviewTheFolderOnOneCore)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PackviewTheFolderOnTheCores)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AnsiloveThePackUnderXargs)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PackviewThePackZip)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PackviewThePackFolder)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PackviewAPieceOf100000Rows)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Each case beside ansilove's of the same files, and 200,000 pieces at the
// pack's rate.
void PrintComparison() {
  const auto ratio = [](const std::string& peer, const std::string& ours) {
    if (!Seconds.count(peer) || !Seconds.count(ours) || Seconds[ours] <= 0) return;
    std::printf("%-28s %8.3f s   ansilove %8.3f s   %5.1fx faster\n", ours.c_str(), Seconds[ours],
                Seconds[peer], Seconds[peer] / Seconds[ours]);
  };
  std::printf("\nOn %zu files of the corpus (%d cores for the parallel runs):\n",
              ThePieces().names.size(), Cores);
  ratio("ansilove", "packview a file");
  ratio("ansilove", "packview folder, 1 job");
  ratio("ansilove", "packview folder, jobs");
  std::printf("On the pack of %zu files:\n", ThePieces().packNames.size());
  ratio("ansilove pack, xargs -P", "packview pack zip, jobs");
  ratio("ansilove pack, xargs -P", "packview pack folder, jobs");
  if (Seconds.count("packview pack zip, jobs") && !ThePieces().packNames.empty()) {
    const double each =
        Seconds["packview pack zip, jobs"] / static_cast<double>(ThePieces().packNames.size());
    std::printf("200,000 pieces at the zip's rate on %d cores: %.0f s\n", Cores, 200000 * each);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--corpus=")) Corpus = argv[i] + 9;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintComparison();
}
