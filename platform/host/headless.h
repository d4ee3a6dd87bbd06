#pragma once
// The headless front-end: keys from a script, virtual time, and snapshots of
// the screen each time the program takes a token and when the run ends,
// as text and, when asked for, as the picture the VGA would show.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/front_end.h"
#include "platform/host/key_script.h"
#include "platform/host/screen_render.h"

// How snapshot pictures are drawn; the blink phases are those of the
// snapshot's moment.
struct SnapshotPictures {
  VgaFont font;
  RenderOptions options;
};

class HeadlessFrontEnd final : public FrontEnd {
 public:
  // An empty snapshotDir writes no snapshots; with pictures, each snapshot
  // NNNN.txt has its NNNN.png beside it.
  HeadlessFrontEnd(KeyScript script, std::string snapshotDir, std::string programName,
                   std::optional<SnapshotPictures> pictures = std::nullopt);

  std::uint64_t Now() override { return now_; }
  void WaitUntil(std::uint64_t until) override;
  void AwaitInput(InputReader reader) override;
  void OutputPoint() override {}
  void Sound() override {}
  void Finish(int exitCode) override;

 private:
  // True when the step gave the reader something to read.
  bool Apply(const ScriptStep& step, InputReader reader);
  void Snapshot(std::string_view reason, std::optional<int> exitCode);

  KeyScript script_;
  std::string snapshotDir_;
  std::string programName_;
  std::optional<SnapshotPictures> pictures_;
  ScreenPicture picture_;
  std::uint64_t now_ = 0;
  int snapshots_ = 0;
  bool exhausted_ = false;
};

// The front-end that KRV_KEYS or KRV_KEYS_FILE and KRV_SNAPSHOTS describe,
// with pictures when KRV_SNAPSHOT_PNG is 1, drawn as KRV_FONT_WIDTH
// chooses in the font of VgaFontPath. A script that cannot be read,
// or holds a malformed token, ends the run here with a message and exit
// code 2; a bad setting or a font that cannot be read, with exit code 1.
std::unique_ptr<FrontEnd> StartHeadless(const char* programName);
