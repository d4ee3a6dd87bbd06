#pragma once
// The headless front-end: keys from a script, virtual time, and snapshots of
// the screen each time the program takes a token and when the run ends,
// as text and, when asked for, as the picture the VGA would show.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/seam/front_end.h"
#include "platform/host/headless/key_script.h"
#include "platform/pc/virtual_pc.h"

// Writes the screen as it shows at tick `now` as the picture file `path`;
// false, with `problem` saying why, when it cannot.
using SnapshotPicture =
    std::function<bool(const std::string& path, std::uint64_t now, std::string& problem)>;

class HeadlessFrontEnd final : public FrontEnd {
 public:
  // An empty snapshotDir writes no snapshots; with a picture, each snapshot
  // NNNN.txt has its NNNN.png beside it.
  HeadlessFrontEnd(KeyScript script, std::string snapshotDir, std::string programName,
                   SnapshotPicture picture = {});

  std::uint64_t Now() override { return now_; }
  void WaitUntil(std::uint64_t until) override;
  void AwaitInput(InputReader reader) override;
  void PollInput() override;
  void OutputPoint() override {}
  void Sound() override {}
  void Finish(int exitCode) override;

 private:
  // True when the step gave the reader something to read.
  bool Apply(const ScriptStep& step, InputReader reader);
  // The tick a wait step lets the next token come at.
  std::uint64_t WaitEnd(const ScriptStep& wait) const { return taken_ + wait.ms * TicksPerMs; }
  // The time runs on to the wait's end, from which the next wait counts.
  void PassWait(const ScriptStep& wait);
  // Takes the tokens that wait steps let come by tick `until`, as typed
  // while the program waits for time rather than for input; with due, a
  // token that follows no wait comes at once.
  void TakeTimedTokens(std::uint64_t until, bool due = false);
  void Snapshot(std::string_view reason, std::optional<int> exitCode);

  KeyScript script_;
  std::string snapshotDir_;
  std::string programName_;
  SnapshotPicture picture_;
  std::uint64_t now_ = 0;
  std::uint64_t taken_ = 0;  // the tick the last token was taken at
  int snapshots_ = 0;
  bool exhausted_ = false;
};
