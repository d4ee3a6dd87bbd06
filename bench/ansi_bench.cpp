// Throughput of the ANSI emulator: bytes of art through the emulator into
// the virtual screen, and the same bytes through the peers' terminals in the
// same run, with the ratios.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/peer_terminals.h"
#include "bench/rate_table.h"
#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/canvas/canvas.h"
#include "platform/host/headless/headless.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/text_console.h"
#include "platform/seam/front_end.h"
#include "tests/support/split_mix.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One platform for the whole run, as the viewer has.
void StartPlatform() {
  static HeadlessFrontEnd frontEnd(KeyScript(std::string()), "", "ansi_bench");
  StartHostWith(frontEnd);
  StartConsole();
  AnsiReset();
}

// Each file starts as the peers start theirs: a blank screen in light grey
// on black, the cursor home, the emulator reset.
// A blank screen, or a new canvas.
void ResetEmulator() {
  SetForeground(7);
  SetBackground(0);
  ClearWindow();
  StartCanvas(TextColumns);
  AnsiReset();
}

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Drawn art as it is usually saved: lines of block and shade characters and
// ASCII in runs of one colour, colour changes, cursor-forward gaps, CR LF,
// and now and then a cleared screen.
Bytes GeneratedArt(std::size_t size) {
  Random random(0x4B52565F414E5349u);
  Bytes out;
  out.reserve(size + 256);
  int lines = 0;
  while (out.size() < size) {
    int column = 0;
    while (column < 79) {
      switch (random.Below(8)) {
        case 0: {
          const char* sgr[] = {"\x1b[0m",  "\x1b[1;31;44m", "\x1b[0;36m", "\x1b[1;33m",
                               "\x1b[40m", "\x1b[5;37;41m", "\x1b[32m",   "\x1b[1;30;47m"};
          Append(out, sgr[random.Below(8)]);
          break;
        }
        case 1: {
          const int gap = 1 + static_cast<int>(random.Below(std::min(16, 79 - column)));
          Append(out, "\x1b[" + std::to_string(gap) + "C");
          column += gap;
          break;
        }
        default: {
          const int run = 1 + static_cast<int>(random.Below(std::min(20, 79 - column)));
          const bool blocks = random.Below(3) != 0;
          for (int i = 0; i < run; ++i)
            out.push_back(blocks ? static_cast<std::uint8_t>(0xB0 + random.Below(0x30))
                                 : static_cast<std::uint8_t>(0x20 + random.Below(0x5F)));
          column += run;
        }
      }
    }
    Append(out, "\r\n");
    if (++lines % 200 == 0) Append(out, "\x1b[2J");
  }
  return out;
}

// Every art file of the corpus in path order, the index files left out.
std::vector<Bytes> CorpusArt(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const auto& path = entry.path();
    if (path.filename() == "MANIFEST.tsv" || path.extension() == ".md") continue;
    paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Bytes> files;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// As the viewer reads a file: in blocks of 64 KiB.
constexpr std::size_t BlockSize = 64 * 1024;

template <class Write>
void WriteBlocks(const Bytes& file, Write write) {
  for (std::size_t at = 0; at < file.size(); at += BlockSize)
    write(file.data() + at, std::min(BlockSize, file.size() - at));
}

// A peer that crashes on a file (as one does on some of the corpus) would
// end the run: each file goes through every peer first in a child process,
// and the files one of them cannot take are left out for all.
std::vector<Bytes> FilesEveryPeerTakes(std::vector<Bytes> files, const std::string& name) {
  std::vector<Bytes> kept;
  std::size_t left = 0;
  for (Bytes& file : files) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (const Peer& peer : Peers()) {
        if (!peer.make) continue;
        const std::unique_ptr<PeerTerminal> terminal = peer.make();
        WriteBlocks(file,
                    [&terminal](const std::uint8_t* b, std::size_t n) { terminal->Write(b, n); });
      }
      ::_exit(0);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0)
      kept.push_back(std::move(file));
    else
      ++left;
  }
  if (left > 0) std::printf("%s: %zu files left out, a peer crashes on them\n", name.c_str(), left);
  return kept;
}

std::int64_t TotalSize(const std::vector<Bytes>& files) {
  std::int64_t total = 0;
  for (const Bytes& file : files) total += static_cast<std::int64_t>(file.size());
  return total;
}

// Each file from a reset terminal, as art mode plays them.
template <class Reset, class Write>
void PlayFiles(benchmark::State& state, const std::vector<Bytes>& files, Reset reset, Write write) {
  for (auto _ : state) {
    for (const Bytes& file : files) {
      reset();
      WriteBlocks(file, write);
    }
    benchmark::ClobberMemory();
  }
  const std::int64_t total = TotalSize(files);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total);
  state.counters["input_bytes"] = static_cast<double>(total);
  state.counters["files"] = static_cast<double>(files.size());
}

// The emulator on the DOS screen and on the canvas (art mode), and every
// peer built in on `files`, under `name`; the names of the rows.
std::vector<std::string> RegisterOn(const std::string& name, const std::vector<Bytes>& files) {
  std::vector<std::string> rows;
  for (const AnsiSurfaceKind surface : {AnsiSurfaceKind::DosScreen, AnsiSurfaceKind::Canvas}) {
    rows.push_back((surface == AnsiSurfaceKind::Canvas ? "Emulator_canvas/" : "Emulator/") + name);
    benchmark::RegisterBenchmark(rows.back().c_str(), [&files, surface](benchmark::State& state) {
      AnsiUseSurface(surface);
      PlayFiles(state, files, ResetEmulator, AnsiPutBytes);
    });
  }
  for (const Peer& peer : Peers()) {
    if (!peer.make) continue;
    rows.push_back(peer.name + "/" + name);
    benchmark::RegisterBenchmark(rows.back().c_str(), [&files,
                                                       make = peer.make](benchmark::State& state) {
      const std::unique_ptr<PeerTerminal> terminal = make();
      PlayFiles(
          state, files, [&terminal] { terminal->Reset(); },
          [&terminal](const std::uint8_t* b, std::size_t n) { terminal->Write(b, n); });
    });
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  StartPlatform();
  for (const Peer& peer : Peers())
    if (!peer.make)
      std::printf("%s: not built in (its development package is missing), skipped\n",
                  peer.name.c_str());

  RateGroups groups;
  static std::vector<Bytes> corpus;
  std::error_code error;
  if (std::filesystem::is_directory(KRV_ART_CORPUS, error)) {
    corpus = FilesEveryPeerTakes(CorpusArt(KRV_ART_CORPUS), "corpus_art");
    groups.push_back(RegisterOn("corpus_art", corpus));
  } else {
    std::printf("corpus_art: no corpus at %s, skipped\n", KRV_ART_CORPUS);
  }
  static const std::vector<Bytes> generated{GeneratedArt(4u << 20)};
  groups.push_back(RegisterOn("generated_art", generated));
  return RunWithRateTable(argc, argv, std::move(groups));
}
