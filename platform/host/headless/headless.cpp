#include "platform/host/headless/headless.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/shared/file_write.h"
#include "platform/host/headless/snapshot.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr int ScriptUsedUp = 124;

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(KeyScript script, std::string snapshotDir,
                                   std::string programName, SnapshotPicture picture)
    : script_(std::move(script)),
      snapshotDir_(std::move(snapshotDir)),
      programName_(std::move(programName)),
      picture_(std::move(picture)) {
  if (!snapshotDir_.empty()) ::mkdir(snapshotDir_.c_str(), 0777);
}

void HeadlessFrontEnd::WaitUntil(std::uint64_t until) {
  TakeTimedTokens(until);
  now_ = std::max(now_, until);
}

void HeadlessFrontEnd::PassWait(const ScriptStep& wait) {
  now_ = std::max(now_, WaitEnd(wait));
  taken_ = now_;
}

// Only a script read whole is looked ahead in: a stream is read no further
// than the program asks (docs/quirks.md).
void HeadlessFrontEnd::TakeTimedTokens(std::uint64_t until, bool due) {
  // due: a wait has ended, or the program looks for input: the next
  // token comes now.
  for (;;) {
    const ScriptStep* next = script_.PeekPreloaded();
    if (!next || (next->kind != ScriptStep::Kind::Wait && !due)) return;
    if (next->kind == ScriptStep::Kind::Wait && WaitEnd(*next) > until) return;
    ScriptStep step;
    script_.Next(step);
    if (step.kind == ScriptStep::Kind::Wait) {
      PassWait(step);
      due = true;
      continue;
    }
    Snapshot("key", std::nullopt);
    taken_ = now_;
    Apply(step, InputReader::Console);
    due = false;
  }
}

void HeadlessFrontEnd::AwaitInput(InputReader reader) {
  for (;;) {
    ScriptStep step;
    switch (script_.Next(step)) {
      case KeyScript::Result::End:
        exhausted_ = true;
        EndProgram(ScriptUsedUp);
      case KeyScript::Result::Malformed:
        WriteErrorLine(programName_ + ": key script: malformed token: " + script_.BadToken());
        EndProgram(KeyScriptError);
      case KeyScript::Result::Step:
        break;
    }
    // Waiting for input, the program lets the time run on to the token.
    if (step.kind == ScriptStep::Kind::Wait) {
      PassWait(step);
      continue;
    }
    Snapshot("key", std::nullopt);
    taken_ = now_;
    if (Apply(step, reader)) return;
  }
}

// A script read whole and used up can give nothing more: as at a key read,
// the run ends. A stream is not read ahead, so nothing is taken from it.
void HeadlessFrontEnd::PollInput() {
  if (script_.UsedUp()) {
    exhausted_ = true;
    EndProgram(ScriptUsedUp);
  }
  TakeTimedTokens(now_, true);
}

bool HeadlessFrontEnd::Apply(const ScriptStep& step, InputReader reader) {
  using Kind = ScriptStep::Kind;
  // A text token's keys all go in at once, typed ahead (docs/quirks.md).
  if (step.kind == Kind::Keys) {
    Pc.keys.insert(Pc.keys.end(), step.keys.begin(), step.keys.end());
    return !step.keys.empty();
  }
  if (step.kind == Kind::Break) {
    Pc.breakPending = true;
    return true;
  }
  // The console's key reader knows no mouse, and the wheel's reader only
  // the wheel: the rest is dropped.
  if (reader == InputReader::Console || !Pc.mousePresent) return false;
  const bool wheel = step.kind == Kind::WheelUp || step.kind == Kind::WheelDown ||
                     step.kind == Kind::WheelLeft || step.kind == Kind::WheelRight;
  if (wheel != (reader == InputReader::Wheel)) return false;
  switch (step.kind) {
    case Kind::WheelUp:
      --Pc.wheelTurns;
      break;
    case Kind::WheelDown:
      ++Pc.wheelTurns;
      break;
    case Kind::WheelLeft:
      --Pc.wheelSideTurns;
      break;
    case Kind::WheelRight:
      ++Pc.wheelSideTurns;
      break;
    case Kind::MouseMove:
      Pc.mouseColumn = std::clamp(Pc.mouseColumn + step.dx, 0, TextColumns - 1);
      Pc.mouseRow = std::clamp(Pc.mouseRow + step.dy, 0, Pc.textRows - 1);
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
  const int number = ++snapshots_;
  char name[16];
  std::snprintf(name, sizeof name, "/%04d", number);
  const std::string base = snapshotDir_ + name;
  std::string problem;
  const auto write = [&](const std::string& path, auto writer) {
    if (!writer(path))
      WriteErrorLine(programName_ + ": cannot write snapshot " + path + ": " + problem);
  };
  if (picture_)
    write(base + ".png", [&](const std::string& path) { return picture_(path, now_, problem); });
  const std::string text = FormatSnapshot({number, reason, now_ / TicksPerMs, exitCode});
  write(base + ".txt",
        [&](const std::string& path) { return WriteFileWhole(path, text, problem); });
}
