// PickFile with the viewer's values over a directory of 10,000 matching art
// files, each with a SAUCE record: the time to the first page, and the time
// of one Down and one Page Down in the middle and at the end of the list.
// Keys come from a front-end of the benchmark's own, which times each key
// from the moment it is given to the next key read.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "packview/picker/picker.h"
#include "packview/sauce/sauce.h"
#include "platform/dos/dos_services.h"
#include "platform/host/shared/host_process.h"
#include "platform/seam/drive.h"
#include "platform/seam/front_end.h"
#include "platform/host/drives/directory_drive.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int FileCount = 10000;
constexpr KeyStroke Down{0, 0x50}, Up{0, 0x48}, PageDown{0, 0x51}, PageUp{0, 0x49}, End{0, 0x4F},
    Esc{27, 0x01};

// C:\ on a directory of FileCount art files, made once for the run.
class ArtDirectory {
 public:
  ArtDirectory() {
    path_ = fs::temp_directory_path() /
            ("krv-picker-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(path_);
    const std::string record =
        SauceRecordBytes({std::string(35, 'T'), "", "", "19960321", 1, 1, {}}, 0);
    for (int i = 1; i <= FileCount; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%05d.KRV", i);
      std::ofstream(path_ / name, std::ios::binary) << "art\x1A" << record;
    }
    fs::current_path(path_);
  }
  ~ArtDirectory() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path path_;
};

// Gives the setup keys untimed, then for each iteration the measured key,
// timed up to the next key read, followed by the keys that undo it; Esc
// once the benchmark has run long enough.
class KeyTimer final : public FrontEnd {
 public:
  KeyTimer(benchmark::State& state, std::vector<KeyStroke> setup, KeyStroke measured,
           std::vector<KeyStroke> undo)
      : state_(state), setup_(std::move(setup)), measured_(measured), undo_(std::move(undo)) {}

  std::uint64_t Now() override { return now_; }
  void WaitUntil(std::uint64_t until) override { now_ = std::max(now_, until); }
  void AwaitInput(InputReader) override {
    if (timing_) {
      state_.SetIterationTime(std::chrono::duration<double>(Clock::now() - given_).count());
      timing_ = false;
    }
    if (next_ < setup_.size()) {
      Pc.keys.push_back(setup_[next_++]);
      return;
    }
    if (pendingUndo_ < undo_.size()) {
      Pc.keys.push_back(undo_[pendingUndo_++]);
      return;
    }
    if (!state_.KeepRunning()) {
      Pc.keys.push_back(Esc);
      return;
    }
    pendingUndo_ = 0;
    timing_ = true;
    Pc.keys.push_back(measured_);
    given_ = Clock::now();
  }
  void OutputPoint() override {}
  void Sound() override {}
  void Finish(int) override {}

 private:
  benchmark::State& state_;
  std::vector<KeyStroke> setup_;
  KeyStroke measured_;
  std::vector<KeyStroke> undo_;
  std::size_t next_ = 0;
  std::size_t pendingUndo_ = 0;
  bool timing_ = false;
  Clock::time_point given_;
  std::uint64_t now_ = 0;
};

// The viewer's start-up on the front-end, then one PickFile call.
void PickOnce(FrontEnd& frontEnd) {
  StartHostWith(frontEnd);
  StartConsole();
  static DirectoryDrive drive;  // the directory the benchmark works in
  UseDrive(drive);
  StartDos();
  StartSauce();
  StartWinTTT();
  StartPicker();
  WriteViewerPickerValues();
  CountedString<80> name;
  PickFile("*.KRV", name);
}

void UseArtDirectory() { static ArtDirectory directory; }

void RunKeys(benchmark::State& state, std::vector<KeyStroke> setup, KeyStroke measured,
             std::vector<KeyStroke> undo) {
  UseArtDirectory();
  KeyTimer timer(state, std::move(setup), measured, std::move(undo));
  PickOnce(timer);
}

// 454 pages on from the start: the page 4995-5005.
std::vector<KeyStroke> ToMiddle() { return std::vector<KeyStroke>(454, PageDown); }

void BM_FirstPage(benchmark::State& state) {
  UseArtDirectory();
  // Times from the call to its first key read, then leaves with Esc.
  class FirstKey final : public FrontEnd {
   public:
    explicit FirstKey(benchmark::State& state) : state_(state) {}
    std::uint64_t Now() override { return 0; }
    void WaitUntil(std::uint64_t) override {}
    void AwaitInput(InputReader) override {
      state_.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
      Pc.keys.push_back(Esc);
    }
    void OutputPoint() override {}
    void Sound() override {}
    void Finish(int) override {}
    Clock::time_point start;

   private:
    benchmark::State& state_;
  } firstKey(state);
  for (auto _ : state) {
    firstKey.start = Clock::now();
    PickOnce(firstKey);
  }
}

void BM_DownInTheMiddle(benchmark::State& state) {
  std::vector<KeyStroke> setup = ToMiddle();
  setup.push_back(Down);
  RunKeys(state, setup, Down, {Up});
}

void BM_DownAtTheEnd(benchmark::State& state) {
  RunKeys(state, {End, Up, Up, Up, Up, Up}, Down, {Up});
}

void BM_PageDownInTheMiddle(benchmark::State& state) {
  RunKeys(state, ToMiddle(), PageDown, {PageUp});
}

// From the page 9979-9989 to the last page, 9990-10000.
void BM_PageDownAtTheEnd(benchmark::State& state) {
  RunKeys(state, {End, PageUp}, PageDown, {PageUp});
}

}  // namespace

BENCHMARK(BM_FirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownInTheMiddle)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DownAtTheEnd)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDownInTheMiddle)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDownAtTheEnd)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
