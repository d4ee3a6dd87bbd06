/*
 * Runs the program without a terminal: StartHeadless builds a front-end from the environment, and
 * AwaitInput then feeds script steps into the shared Pc state whenever the program wants input.
 * Time is only the number now_, moved by WaitUntil, so no wait takes real time. A snapshot of the
 * screen is written before each step is applied and again in Finish.
 */
#include "platform/host/headless.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/file_write.h"
#include "platform/host/host.h"
#include "platform/host/png_image.h"
#include "platform/host/render_settings.h"
#include "platform/host/snapshot.h"
#include "platform/host/vga_blink.h"
#include "platform/virtual_pc.h"

namespace {

constexpr int ScriptError = 2;
constexpr int ScriptUsedUp = 124;

// For script errors found before a front-end exists, so the process exits directly and no snapshot
// is written.
[[noreturn]] void RefuseScript(const std::string& programName, const std::string& why) {
  std::fprintf(stderr, "%s: key script: %s\n", programName.c_str(), why.c_str());
  std::exit(ScriptError);
}

// KRV_SNAPSHOT_PNG: "1" draws each snapshot as a picture too, "0" (or
// unset) does not.
std::optional<SnapshotPictures> ChooseSnapshotPictures(const char* programName, bool snapshots) {
  const char* setting = std::getenv("KRV_SNAPSHOT_PNG");
  const std::string_view png = setting ? setting : "0";
  // The value is checked even when no snapshots are asked for, so a wrong setting is refused
  // either way. The font is loaded only once pictures are known to be needed.
  if (png != "0" && png != "1")
    RefuseStart(programName, "KRV_SNAPSHOT_PNG is \"" + std::string(png) + "\": 1 or 0");
  if (png == "0" || !snapshots) return std::nullopt;
  std::string problem;
  const std::optional<RenderOptions> options =
      ChooseRenderOptions(std::getenv("KRV_FONT_WIDTH"), problem);
  if (!options) RefuseStart(programName, problem);
  std::optional<VgaFont> font = LoadVgaFont(VgaFontPath(), problem);
  if (!font) RefuseStart(programName, "PNG snapshots need the console font " + problem);
  return SnapshotPictures{*font, *options};
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(KeyScript script, std::string snapshotDir,
                                   std::string programName,
                                   std::optional<SnapshotPictures> pictures)
    : script_(std::move(script)),
      snapshotDir_(std::move(snapshotDir)),
      programName_(std::move(programName)),
      pictures_(std::move(pictures)) {
  // The result of mkdir is not looked at: the directory may already exist, and any other trouble
  // shows up when a snapshot is written.
  if (!snapshotDir_.empty()) ::mkdir(snapshotDir_.c_str(), 0777);
}

// Virtual time never runs backwards: at tick 500, waiting until 300 leaves it at 500.
void HeadlessFrontEnd::WaitUntil(std::uint64_t until) { now_ = std::max(now_, until); }

// Takes steps until one gives this reader something; a dropped mouse event just leads on to the
// next token. The cases that call EndProgram have no break, as they rely on it not to return.
void HeadlessFrontEnd::AwaitInput(InputReader reader) {
  for (;;) {
    ScriptStep step;
    switch (script_.Next(step)) {
      case KeyScript::Result::End:
        // Set before the run ends, so that Finish can label the last snapshot "exhausted" rather
        // than "exit".
        exhausted_ = true;
        EndProgram(ScriptUsedUp);
      case KeyScript::Result::Malformed:
        std::fprintf(stderr, "%s: key script: malformed token: %s\n", programName_.c_str(),
                     script_.BadToken().c_str());
        EndProgram(ScriptError);
      case KeyScript::Result::Step:
        break;
    }
    // Taken before the step is applied, so it shows the screen the program had drawn when it asked
    // for input.
    Snapshot("key", std::nullopt);
    if (Apply(step, reader)) return;
  }
}

bool HeadlessFrontEnd::Apply(const ScriptStep& step, InputReader reader) {
  using Kind = ScriptStep::Kind;
  if (step.kind == Kind::Keys) {
    Pc.keys.insert(Pc.keys.end(), step.keys.begin(), step.keys.end());
    // Empty quoted text adds no keys, so the caller must go on to another token.
    return !step.keys.empty();
  }
  if (step.kind == Kind::Break) {
    Pc.breakPending = true;
    return true;
  }
  // The console's key reader knows no mouse: its events are dropped.
  if (reader == InputReader::Console || !Pc.mousePresent) return false;
  switch (step.kind) {
    case Kind::MouseMove:
      // Moves are relative and stop at the screen's edge: from column 2, a dx of -5 gives -3, held
      // at 0.
      Pc.mouseColumn = std::clamp(Pc.mouseColumn + step.dx, 0, TextColumns - 1);
      Pc.mouseRow = std::clamp(Pc.mouseRow + step.dy, 0, TextRows - 1);
      break;
    case Kind::MouseLeft:
      ++Pc.leftPresses;
      break;
    default:
      ++Pc.rightPresses;
      break;
  }
  return true;
}

void HeadlessFrontEnd::Finish(int exitCode) {
  Snapshot(exhausted_ ? "exhausted" : "exit", exitCode);
}

// The picture is written before the text, so that a reader that finds the
// text finds the picture beside it.
void HeadlessFrontEnd::Snapshot(std::string_view reason, std::optional<int> exitCode) {
  if (snapshotDir_.empty()) return;
  // Numbers start at 1 and are used up even when a write fails, so 12 always names the twelfth
  // snapshot, "/0012".
  const int number = ++snapshots_;
  char name[16];
  std::snprintf(name, sizeof name, "/%04d", number);
  const std::string base = snapshotDir_ + name;
  std::string problem;
  // The writers put their reason in problem, which this lambda reports. A failed write costs only
  // that file; the run goes on.
  const auto write = [&](const std::string& path, auto writer) {
    if (!writer(path))
      std::fprintf(stderr, "%s: cannot write snapshot %s: %s\n", programName_.c_str(), path.c_str(),
                   problem.c_str());
  };
  if (pictures_) {
    RenderOptions options = pictures_->options;
    // Blink phases come from virtual time, so the same script at the same tick draws the same
    // phase.
    options.blinkShown = TextBlinkShown(now_);
    options.cursorShown = CursorBlinkShown(now_);
    RenderScreen(pictures_->font, options, picture_);
    write(base + ".png", [&](const std::string& path) { return WritePng(picture_, path, problem); });
  }
  const std::string text = FormatSnapshot({number, reason, now_ / TicksPerMs, exitCode});
  write(base + ".txt", [&](const std::string& path) { return WriteFileWhole(path, text, problem); });
}

std::unique_ptr<FrontEnd> StartHeadless(const char* programName) {
  const char* keys = std::getenv("KRV_KEYS");
  const char* keysFile = std::getenv("KRV_KEYS_FILE");
  const char* snapshots = std::getenv("KRV_SNAPSHOTS");
  if (keys && keysFile) RefuseScript(programName, "set KRV_KEYS or KRV_KEYS_FILE, not both");

  bool preload = true;
  std::FILE* stream = nullptr;
  if (keysFile) {
    stream = std::fopen(keysFile, "rb");
    if (!stream)
      RefuseScript(programName, std::string("cannot read ") + keysFile + ": " + std::strerror(errno));
    // A pipe is read as the run goes; a file is checked whole before it starts.
    struct stat info;
    // If fstat fails, the stream is treated like a pipe and not preloaded.
    preload = ::fstat(::fileno(stream), &info) == 0 && S_ISREG(info.st_mode);
  }
  // The script takes over the stream and closes it when destroyed; it is moved into the front-end
  // below.
  KeyScript script = stream ? KeyScript(stream) : KeyScript(std::string(keys ? keys : ""));
  // Preloading finds a malformed token anywhere in the script before the program starts. In a
  // pipe, one is found only when AwaitInput reaches it.
  if (preload && !script.Preload())
    RefuseScript(programName, "malformed token: " + script.BadToken());
  std::optional<SnapshotPictures> pictures = ChooseSnapshotPictures(programName, snapshots && *snapshots);
  return std::make_unique<HeadlessFrontEnd>(std::move(script), snapshots ? snapshots : "",
                                            programName, std::move(pictures));
}
