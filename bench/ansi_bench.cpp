// Throughput of the ANSI emulator: bytes of art through AnsiPutByte into the
// virtual screen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "packview/ansi/ansi.h"
#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/text_console.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One platform for the whole run, as the viewer has.
void StartPlatform() {
  static HeadlessFrontEnd frontEnd(KeyScript(std::string()), "", "ansi_bench");
  StartHostWith(frontEnd);
  StartConsole();
  AnsiReset();
}

// splitmix64: the same bytes on every machine and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }

 private:
  std::uint64_t state_;
};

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
          const char* sgr[] = {"\x1b[0m", "\x1b[1;31;44m", "\x1b[0;36m", "\x1b[1;33m",
                               "\x1b[40m", "\x1b[5;37;41m", "\x1b[32m", "\x1b[1;30;47m"};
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
Bytes CorpusArt(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const auto& path = entry.path();
    if (path.filename() == "MANIFEST.tsv" || path.extension() == ".md") continue;
    files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  Bytes out;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    out.insert(out.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

void PlayBytes(benchmark::State& state, const Bytes& bytes) {
  for (auto _ : state) {
    for (const std::uint8_t b : bytes) AnsiPutByte(b);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
  state.counters["input_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  StartPlatform();
  static const Bytes generated = GeneratedArt(4u << 20);
  benchmark::RegisterBenchmark("AnsiPutByte/generated_art",
                               [](benchmark::State& state) { PlayBytes(state, generated); });

  static Bytes corpus;
  std::error_code error;
  if (std::filesystem::is_directory(KRV_ART_CORPUS, error)) {
    corpus = CorpusArt(KRV_ART_CORPUS);
    benchmark::RegisterBenchmark("AnsiPutByte/corpus_art",
                                 [](benchmark::State& state) { PlayBytes(state, corpus); });
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
