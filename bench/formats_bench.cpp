// The art readers beside the peer renderer: each file of a format read by
// a process of its own, the whole run's wall time, then shown by the viewer
// (headless, the file on its command line, to the prompt's key), and the
// same files through the peer (ansilove, which draws and writes a PNG), in
// the same run. Then a 16 MiB file of each format: the time, and the largest
// resident set against the picture's cells.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/rate_table.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path Corpus = KRV_ART_CORPUS;
constexpr const char* Peer = "/usr/bin/ansilove";

struct Format {
  const char* name;    // the peer's -t
  const char* suffix;  // the files', lower case
};

const std::vector<Format> Formats{{"bin", ".bin"}, {"xb", ".xb"},   {"adf", ".adf"},
                                  {"idf", ".idf"}, {"tnd", ".tnd"}, {"pcb", ".pcb"},
                                  {"avt", ".avt"}};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<fs::path> FilesOf(const Format& format) {
  std::vector<fs::path> files;
  if (!fs::exists(Corpus)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(Corpus))
    if (entry.is_regular_file() && Lower(entry.path().extension().string()) == format.suffix)
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

struct Finished {
  int code = -1;
  double seconds = 0;
  long peakKib = 0;
};

// One process to its end, its output to /dev/null.
Finished Run(const std::string& binary, const std::vector<std::string>& arguments) {
  const auto start = Clock::now();
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ExecProgram(binary, arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=Space"});
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Finished finished;
  finished.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  finished.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  finished.peakKib = usage.ru_maxrss;
  return finished;
}

std::string PeerPng() {
  static const TempDir out;
  return (fs::path(out.Path()) / "piece.png").string();
}

std::vector<std::string> PeerArguments(const Format& format, const fs::path& file) {
  return {"-q", "-t", format.name, "-o", PeerPng(), file.string()};
}

// The files of a format that both read: those the peer refuses (it takes
// no Avatar, and refuses some small files) are left out of both sides.
const std::vector<fs::path>& CommonFiles(const Format& format) {
  static std::map<std::string, std::vector<fs::path>> common;
  auto [at, added] = common.try_emplace(format.name);
  if (added)
    for (const fs::path& file : FilesOf(format))
      if (std::string(format.name) == "avt" || Run(Peer, PeerArguments(format, file)).code == 0)
        at->second.push_back(file);
  return at->second;
}

void TimeFiles(benchmark::State& state, const std::vector<fs::path>& files, const auto& command) {
  if (files.empty()) {
    state.SkipWithError("no files of the format");
    return;
  }
  std::int64_t bytes = 0;
  for (const fs::path& file : files) bytes += static_cast<std::int64_t>(fs::file_size(file));
  for (auto _ : state) {
    double seconds = 0;
    for (const fs::path& file : files) {
      const auto [binary, arguments] = command(file);
      const Finished run = Run(binary, arguments);
      if (run.code != 0) {
        state.SkipWithError((binary + " failed on " + file.string()).c_str());
        return;
      }
      seconds += run.seconds;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["files"] = static_cast<double>(files.size());
}

void Ours(benchmark::State& state, const Format& format) {
  if (!fs::exists(Peer) && std::string(format.name) != "avt") {
    state.SkipWithError("no ansilove to choose the files");
    return;
  }
  TimeFiles(state, CommonFiles(format), [](const fs::path& file) {
    return std::pair{std::string(ART_READ_PROBE), std::vector<std::string>{file.string()}};
  });
}

void Viewer(benchmark::State& state, const Format& format) {
  TimeFiles(state, CommonFiles(format), [](const fs::path& file) {
    return std::pair{std::string(PACKVIEW), std::vector<std::string>{file.string()}};
  });
}

void Peers(benchmark::State& state, const Format& format) {
  if (!fs::exists(Peer)) {
    state.SkipWithError("no ansilove");
    return;
  }
  TimeFiles(state, CommonFiles(format), [&](const fs::path& file) {
    return std::pair{std::string(Peer), PeerArguments(format, file)};
  });
}

std::string Big(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// 16 MiB of each format, as large as its bounds let a piece be.
std::string LargeFile(const Format& format) {
  constexpr std::size_t Size = 16 << 20;
  std::string bytes;
  const std::string name = format.name;
  if (name == "xb") {
    // 80 x 65535 in plain cells, the most rows its header holds.
    bytes = std::string("XBIN\x1A\x50\x00\xFF\xFF\x10\x00", 11);
  } else if (name == "adf") {
    bytes = "\x01" + std::string(192 + 4096, '\x2A');
  } else if (name == "idf") {
    bytes = std::string(
        "\x04"
        "1.4\x00\x00\x00\x00\x4F\x00\x00\x00",
        12);
  } else if (name == "tnd") {
    bytes = std::string("\x18TUNDRA24", 9);
    while (bytes.size() < Size)
      bytes += "\x06\xDB" + Big(0xFF8000) + Big(0x0040C0) + std::string(70, '\xB1');
  } else if (name == "pcb" || name == "avt") {
    const std::string colour = name == "pcb" ? "@X1F" : "\x16\x01\x1F";
    while (bytes.size() < Size)
      bytes += colour + std::string(40, '\xB2') + colour + std::string(39, '\xDB') + "\r\n";
  }
  for (std::size_t i = bytes.size(); i < Size; ++i) bytes += static_cast<char>(0xB0 + i % 3);
  if (name == "idf") bytes.resize(Size);  // its font and palette are the last 4,144 bytes
  return bytes;
}

void OursOn16MiB(benchmark::State& state, const Format& format) {
  static const TempDir dir;
  const fs::path file = fs::path(dir.Path()) / (std::string("large") + format.suffix);
  if (!fs::exists(file)) WriteFileBytes(file.string(), LargeFile(format));
  long peak = 0;
  for (auto _ : state) {
    const Finished run = Run(ART_READ_PROBE, {file.string()});
    if (run.code != 0) {
      state.SkipWithError("the reader failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKib);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(file)) * state.iterations());
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  RateGroups groups;
  for (const Format& format : Formats) {
    const std::string ours = std::string("Ours/") + format.name,
                      peers = std::string("Ansilove/") + format.name;
    const std::string viewer = std::string("Viewer/") + format.name;
    benchmark::RegisterBenchmark(ours.c_str(), Ours, format)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(viewer.c_str(), Viewer, format)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    if (std::string(format.name) != "avt")
      benchmark::RegisterBenchmark(peers.c_str(), Peers, format)
          ->UseManualTime()
          ->Iterations(5)
          ->Unit(benchmark::kMillisecond);
    // The table knows a run by its whole name.
    const std::string suffix = "/iterations:5/manual_time";
    groups.push_back({ours + suffix, viewer + suffix, peers + suffix});
  }
  for (const Format& format : Formats) {
    const std::string name = std::string("Ours16MiB/") + format.name;
    benchmark::RegisterBenchmark(name.c_str(), OursOn16MiB, format)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  return RunWithRateTable(argc, argv, groups);
}
