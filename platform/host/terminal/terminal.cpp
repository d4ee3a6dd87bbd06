#include "platform/host/terminal/terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/seam/front_end.h"
#include "platform/seam/printable_text.h"
#include "platform/seam/screen_fit.h"
#include "platform/host/terminal/terminal_description.h"
#include "platform/host/terminal/terminal_notice.h"
#include "platform/host/terminal/terminal_palette_query.h"
#include "platform/host/terminal/terminal_tty.h"
#include "platform/host/picture/vga_blink.h"
#include "platform/host/shared/host_process.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr std::uint64_t BellTicks = 100 * TicksPerMs;
// A terminal that has gone away ends the run as its hangup signal would.
constexpr int TerminalGoneExit = 128 + 1;
// How long a terminal the description does not know has to answer, and
// one too small to grow when asked.
constexpr int AnswerWaitMs = 500;
constexpr int ResizeWaitMs = 500;
// Frames smaller than this still count as this much when the terminal is
// behind: a slow link is not asked to take a frame after every few bytes.
constexpr std::size_t LeastFrameWorth = 4096;
// Of a title, the characters within these many bytes.
constexpr std::size_t MostTitleBytes = 400;

// The key decoder's clock: real milliseconds, running on while the PC is
// held, so that an Esc typed at the notice is settled (and dropped) there,
// not acted on once the terminal is large enough (docs/quirks.md).
std::uint64_t DecoderMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(PresenterOptions options, std::string programName, bool titled,
                                   const std::string& typed)
    : presenter_(options), programName_(std::move(programName)), titled_(titled) {
  decoder_.Feed(typed, DecoderMs());
}

// After what the terminal has been sent, so that no sequence is cut; the
// title made printable, a long one cut at a character (docs/quirks.md).
void TerminalFrontEnd::ShowTitle(std::string_view title) {
  if (!titled_) return;
  WriteOutput(unsent_);
  unsent_.clear();
  TitleOnEnter("\x1b]2;" + PrintableText(title, MostTitleBytes) + "\x1b\\");
}

void TerminalFrontEnd::Sound() {
  const std::uint64_t now = Now();
  if (belled_ && now - lastBell_ < BellTicks) return;
  belled_ = true;
  lastBell_ = now;
  unsent_ += '\a';
  Send();
}

// What the terminal has not taken would only show on the screen the run
// leaves.
void TerminalFrontEnd::Finish(int) { LeaveTerminalModes(); }

bool TerminalFrontEnd::FrameWanted() {
  resized_ = TakeResize() || resized_;
  return resized_ || (skipped_ && !Behind());
}

void TerminalFrontEnd::Send() {
  if (!unsent_.empty()) unsent_.erase(0, WriteOutputNow(unsent_));
}

bool TerminalFrontEnd::Behind() {
  Send();
  return unsent_.size() + OutputNotTaken() > std::max(frameBytes_, LeastFrameWorth);
}

// Loosely fitted, a piece is viewed in all the terminal's rows, whatever
// its font (docs/quirks.md).
// A piece may come before the first frame (a file given alone): a size not
// yet looked at is looked at now, the fit left to that frame.
int TerminalFrontEnd::RowsShown(int fontRows) {
  resized_ = TakeResize() || resized_;
  if (resized_) {
    int columns, rows;
    TakeSize(columns, rows);
  }
  return ScreenFitsLoosely() ? rows_ : std::min(fontRows, rows_);
}

void TerminalFrontEnd::TakeSize(int& columns, int& rows) {
  columns = TextColumns;
  rows = TextRows;
  TerminalSize(columns, rows);
  rows_ = std::clamp(rows, 1, MostTextRows);
}

// One frame, the notice or the clear after a resize included, goes out in
// one piece as far as the terminal takes it. A terminal still taking
// earlier frames is given none: the machine goes on at its pace, and the
// screen as it stands then goes out once the terminal has caught up
// (docs/quirks.md).
void TerminalFrontEnd::Present(std::uint64_t now) {
  skipped_ = Behind();
  if (skipped_) return;
  frame_.clear();
  resized_ = TakeResize() || resized_;
  if (resized_) FitToTerminal();
  if (!tooSmall_) presenter_.Frame(frame_, TextBlinkShown(now));
  if (frame_.empty()) return;
  frameBytes_ = frame_.size();
  unsent_ += frame_;
  Send();
}

// After a resize the terminal's contents cannot be trusted: it is cleared,
// and then either the whole screen is drawn or, while there is no room for
// it, a notice saying so.
void TerminalFrontEnd::FitToTerminal() {
  resized_ = false;
  int columns, rows;
  TakeSize(columns, rows);
  frame_ += "\x1b[0m\x1b[2J";
  presenter_.Forget();
  tooSmall_ = columns < TextColumns || rows < RowsNeeded();
  // Loosely fitted, the screen is centred across and its last row may go
  // unseen; the rows of a taller text mode are shown as far as the
  // terminal has them, none below it (docs/quirks.md).
  presenter_.Place(rows_, ScreenFitsLoosely() ? (columns - TextColumns) / 2 : 0);
  if (!tooSmall_) return;
  const std::vector<std::string> lines = TooSmallNotice(programName_, columns, rows);
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  frame_ += "\x1b[?25l";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char position[32];
    std::snprintf(position, sizeof position, "\x1b[%d;%dH", top + static_cast<int>(i) + 1,
                  (columns - static_cast<int>(lines[i].size())) / 2 + 1);
    frame_ += position;
    frame_ += lines[i];
  }
}

std::uint64_t TerminalFrontEnd::BlinkTicks() const {
  return presenter_.Blinks() && !tooSmall_ ? TextBlinkTicks : 0;
}

bool TerminalFrontEnd::Held() const { return tooSmall_ && !breaking_; }

std::uint64_t TerminalFrontEnd::InputWaitTicks() const {
  const std::uint64_t due = decoder_.Deadline();
  if (due == NoKeyDeadline) return NoDeadline;
  const std::uint64_t now = DecoderMs();
  return (due > now ? due - now : 0) * TicksPerMs;
}

// While output waits, the terminal's taking it also ends the wait.
void TerminalFrontEnd::Pump(std::uint64_t deadline) {
  const WaitResult result = WaitForInput(WaitMs(Now(), deadline), !unsent_.empty() || skipped_);
  if (result == WaitResult::Writable) Send();
  if (result == WaitResult::Input) {
    char buffer[4096];
    const int n = ReadInput(buffer, sizeof buffer);
    if (n == 0) EndProgram(TerminalGoneExit);
    if (n > 0) decoder_.Feed({buffer, static_cast<std::size_t>(n)}, DecoderMs());
  }
  TerminalInput input;
  while (decoder_.Next(input, DecoderMs())) Take(input);
}

// While the notice shows, nothing typed reaches the PC, which could not
// show what it does with it; a break ends the run there and then, as the
// console would at its next look (docs/quirks.md).
void TerminalFrontEnd::Take(const TerminalInput& input) {
  switch (input.kind) {
    case TerminalInput::Kind::Key:
      if (!tooSmall_) Pc.keys.push_back(input.key);
      return;
    case TerminalInput::Kind::Break:
      Pc.breakPending = true;
      if (tooSmall_) {
        breaking_ = true;
        CheckBreak();
      }
      return;
    case TerminalInput::Kind::Mouse:
      if (!tooSmall_) mouse_.Take(input.mouse, MouseWanted(), WheelWanted());
      return;
  }
}

std::unique_ptr<FrontEnd> StartTerminal(const char* programName) {
  if (!StandardStreamsAreTerminals()) {
    RefuseStart(programName, "standard input and output are not a terminal");
  }
  const char* colourSetting = std::getenv("KRV_COLORS");
  if (!ChooseColourMode(colourSetting, nullptr)) {
    RefuseStart(programName, "KRV_COLORS is \"" + std::string(colourSetting) +
                                 "\": truecolor, 256, 16 or palette");
  }
  const char* term = std::getenv("TERM");
  const std::string termSetting = std::string("TERM=") + (term ? term : "");
  TerminalDescription description = DescribeTerminal(term);
  if (description.known && !description.addressesCursor) {
    RefuseStart(programName, "the terminal (" + termSetting +
                                 ") cannot move its cursor: run it in another, or set "
                                 "KRV_FRONTEND=window or headless");
  }
  if (!description.known) {
    // A terminal the description does not know may still be one that takes
    // escape sequences; its answer says so, and it is then taken to have
    // what such terminals have (docs/quirks.md).
    if (!TerminalAnswers(AnswerWaitMs)) {
      RefuseStart(programName, "the terminal (" + termSetting +
                                   ") is not known here and does not answer: set TERM to its "
                                   "name, or KRV_FRONTEND=window or headless");
    }
    description = {true, true, 256, false, true, true};
  }
  const ColourMode colours =
      *ChooseColourMode(colourSetting, std::getenv("COLORTERM"), DescribedColours(description));

  TerminalModes modes{description.alternateScreen, description.mouse};
  int columns = 0, rows = 0;
  const bool small = TerminalSize(columns, rows) && (columns < TextColumns || rows < RowsNeeded());
  if (small) {
    modes.askColumns = std::max(columns, TextColumns);
    modes.askRows = std::max(rows, TextRows);
    modes.foundColumns = columns;
    modes.foundRows = rows;
  }
  if (!EnterTerminalModes(modes)) {
    RefuseStart(programName, std::string("cannot set up the terminal: ") + std::strerror(errno));
  }
  if (small) WaitForSize(TextColumns, RowsNeeded(), ResizeWaitMs);
  ColourMode shown = colours;
  std::string typed;
  if (!colourSetting && TerminalAnswersPaletteQuery(typed)) shown = ColourMode::TerminalPalette;
  if (shown == ColourMode::TerminalPalette) PutPaletteBackOnLeave();
  const bool titled = description.title || NamesTitledTerminal(term);
  return std::make_unique<TerminalFrontEnd>(PresenterOptions{shown}, programName, titled, typed);
}
