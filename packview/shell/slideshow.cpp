#include "packview/shell/slideshow.h"

#include <algorithm>
#include <optional>
#include <random>

#include "packview/canvas/canvas.h"
#include "packview/canvas/canvas_view.h"
#include "packview/picker/art_listing.h"
#include "packview/picker/picker.h"
#include "packview/shell/art_file_kind.h"
#include "packview/shell/art_play.h"
#include "packview/shell/piece_title.h"
#include "packview/shell/play_art_file.h"
#include "platform/pc/text_console.h"

namespace {

constexpr std::uint8_t EscKey = 27;
constexpr unsigned StepMs = 10;  // how often a hold looks at the keys

SlideshowSettings Settings;

enum class Step { Next, Previous, End };

bool IsLetter(std::uint8_t key, char capital) {
  return key == capital || key == capital + ('a' - 'A');
}

// The step a key asks for; none for Space, another key, or P at the first
// piece, which has no previous one.
std::optional<Step> StepOf(std::uint8_t key, bool first) {
  if (key == EscKey) return Step::End;
  if (IsLetter(key, 'N')) return Step::Next;
  if (IsLetter(key, 'P') && !first) return Step::Previous;
  return std::nullopt;
}

// ms of the show's time, which a pause stops: paused, it waits for a key
// alone. False with the step a key asked for.
bool Wait(std::uint64_t ms, bool first, bool& paused, Step& step) {
  std::uint64_t shown = 0;
  while (shown < ms || paused) {
    if (paused || KeyWaiting()) {
      const KeyStroke key = ReadKeyStroke();
      if (key.character == ' ') paused = !paused;
      if (const std::optional<Step> asked = StepOf(key.character, first)) {
        step = *asked;
        return false;
      }
      continue;
    }
    const std::uint64_t before = ClockMs();
    PauseMs(StepMs);
    shown += ClockMs() - before;
  }
  return true;
}

// After the piece has arrived: a tall one from its first row down to its
// last at the scroll rate, then the hold. Next when it ends by itself.
Step AfterArrival(bool first) {
  bool paused = false;
  Step step = Step::Next;
  const CanvasView view = CurrentCanvasView();
  const std::size_t used = CanvasUsedRows();
  const auto rows = static_cast<std::size_t>(view.rows);
  if (used > rows && Settings.scrollRate > 0) {
    for (std::size_t top = 0; top + rows <= used; ++top) {
      CanvasViewMoveTo(top, view.left);
      DrawCanvasView();
      if (top + rows == used) break;
      if (!Wait(1000 / Settings.scrollRate, first, paused, step)) return step;
    }
  }
  Wait(std::uint64_t{Settings.holdSeconds} * 1000, first, paused, step);
  return step;
}

void Collect(const PickerText& directory, std::vector<SlidePiece>& pieces) {
  for (const PickerText& sub : ListedDirectories(directory)) {
    PickerText path = directory;
    path.Append(sub.View());
    path.Append('\\');
    Collect(path, pieces);
  }
  for (const PickerText& file : ListedFiles(directory)) {
    CountedString<255> path(directory.View());
    path.Append(file.View());
    if (ArtFileKind(path).format != ArtFormat::NotArt) pieces.push_back({path, PieceName(path)});
  }
}

}  // namespace

void StartSlideshow(const SlideshowSettings& settings) { Settings = settings; }

bool SlideshowChosen() { return Settings.on; }

// Depth first in the listing's order: a folder's folders, then its files
// (docs/quirks.md).
std::vector<SlidePiece> PackPieces() {
  std::vector<SlidePiece> pieces;
  Collect("C:\\", pieces);
  return pieces;
}

// A random order comes anew for each round, from the machine's clock
// (docs/quirks.md).
void RunSlideshow(std::vector<SlidePiece> pieces, CountedString<80>& fileMask) {
  if (pieces.empty()) return;
  std::mt19937 random(static_cast<std::uint32_t>(ClockMs()));
  for (;;) {
    if (Settings.shuffle) std::shuffle(pieces.begin(), pieces.end(), random);
    for (std::size_t i = 0; i < pieces.size();) {
      BeforeArtFile(pieces[i].path);
      TitlePiece(pieces[i].name, true);
      PlayArtFile(pieces[i].path);
      TitlePiece(pieces[i].name, false);
      const Step step = AfterArrival(i == 0);
      AfterArtFile(pieces[i].path, fileMask);
      if (step == Step::End) return;
      if (step == Step::Previous) {
        --i;
      } else {
        ++i;
      }
    }
    if (!Settings.loop) return;
    // A round ends where no key is read: the show would go on unattended
    // for ever.
    LookForInput();
  }
}
