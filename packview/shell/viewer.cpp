#include "packview/shell/viewer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "packview/picker/art_listing.h"
#include "packview/picker/picker.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/art_play.h"
#include "packview/shell/command_line.h"
#include "packview/shell/piece_cells.h"
#include "packview/shell/piece_title.h"
#include "packview/shell/play_art_file.h"
#include "packview/shell/prompt_scroll.h"
#include "packview/shell/slideshow.h"
#include "platform/pc/text_console.h"
#include "platform/seam/piece_pictures.h"
#include "platform/winttt/winttt.h"

CountedString<80> FileMask;
CountedString<80> ChosenName;
std::uint16_t PickStatus;
CountedString<255> PlayPath;

namespace {

constexpr int ScreenAsFound = 2;
constexpr std::uint8_t EscKey = 27;
constexpr char NextKey = 'N', PreviousKey = 'P';
constexpr CountedString<23> Prompt("PReSS a KeY To KoNTiNuE");

// The file's name with ".png" added.
std::string PictureName(const CountedString<255>& path) {
  const std::string_view played = path.View();
  return std::string(played.substr(played.rfind('\\') + 1)) + ".png";
}

void Choose() { PickStatus = PickFile(FileMask, ChosenName); }

bool IsLetter(std::uint8_t key, char capital) {
  return key == capital || key == capital + ('a' - 'A');
}

// With the list to come back to, a key without a character code leaves its
// scan code waiting as the picker's first key (docs/quirks.md); without it
// the scan code is taken here, so that it never ends the next prompt.
// Returns the character code of the prompt's key; in art mode P, with no
// piece before this one, does not end the prompt.
std::uint8_t PlayWithPrompt(bool listFollows, const std::string& name, bool hasPrevious) {
  if (ArtMode()) {
    BeforeArtFile(PlayPath);
    TitlePiece(name, true);
  }
  PlayArtFile(PlayPath);
  if (ArtMode()) TitlePiece(name, false);
  // In the attribute the art left, whatever it is, but in art mode
  // (docs/quirks.md).
  std::uint8_t key;
  if (ArtMode()) {
    BeforeArtPrompt();
    OfferPicture(PictureName(PlayPath), PieceOnCanvas(0), PieceRecordTexts());
    do {
      BeforeArtPrompt();
      ScrollAtPrompt(Prompt.View(), CountedString<80>(PlayPath.View()));
      key = AwaitKey();
    } while (IsLetter(key, PreviousKey) && !hasPrevious);
  } else {
    NewLine();
    PutText(Prompt);
    NewLine();
    key = AwaitKey();
  }
  if (key == 0 && !listFollows) AwaitKey();
  if (ArtMode()) {
    WithdrawPicture();
    AfterArtFile(PlayPath, FileMask);
  }
  return key;
}

// The chosen piece, and in art mode the next or the previous file of its
// directory as the list holds them for N and P, one after another with no
// title screen between, until another key at a prompt, or N after the
// last file (docs/quirks.md).
void PlayInTurn() {
  if (!ArtMode()) {
    PlayWithPrompt(true, std::string(), false);
    return;
  }
  const std::string_view path = PlayPath.View();
  const PickerText directory(path.substr(0, path.rfind('\\') + 1));
  const std::vector<PickerText> files = ListedFiles(directory);
  const auto at =
      std::find(files.begin(), files.end(), PickerText(path.substr(directory.Length())));
  if (at == files.end()) {
    PlayWithPrompt(true, PieceName(PlayPath), false);
    return;
  }
  for (std::size_t i = static_cast<std::size_t>(at - files.begin());;) {
    PlayPath = directory;
    PlayPath.Append(files[i].View());
    const std::uint8_t key = PlayWithPrompt(true, PieceName(PlayPath), i > 0);
    if (IsLetter(key, PreviousKey)) {
      --i;
    } else if (IsLetter(key, NextKey) && i + 1 < files.size()) {
      ++i;
    } else {
      return;
    }
  }
}

// The files of the command line, one after another, with no title screen
// and no list; Esc at a prompt leaves the rest unplayed, as it leaves the
// list (docs/quirks.md).
void PlayFiles() {
  CreateScreen(ScreenAsFound);
  StartArtPlay(FileMask);
  if (SlideshowChosen()) {
    std::vector<SlidePiece> pieces;
    for (std::size_t i = 0; i < FilesToPlay().size(); ++i)
      pieces.push_back({FilesToPlay()[i], NamesOfFilesToPlay()[i]});
    RunSlideshow(pieces, FileMask);
    return RestoreScreen(ScreenAsFound);
  }
  for (std::size_t i = 0; i < FilesToPlay().size();) {
    PlayPath = FilesToPlay()[i];
    const std::uint8_t key = PlayWithPrompt(false, NamesOfFilesToPlay()[i], i > 0);
    if (key == EscKey) break;
    if (IsLetter(key, PreviousKey))
      --i;
    else
      ++i;
  }
  RestoreScreen(ScreenAsFound);
}

}  // namespace

void StartViewer() {
  FileMask = "*.KRV";
  ChosenName.Clear();
  PickStatus = PickChosen;
  PlayPath.Clear();
}

void RunViewer() {
  if (!FilesToPlay().empty()) return PlayFiles();
  CreateScreen(ScreenAsFound);
  WriteViewerPickerValues();
  if (ArtMode()) {
    StartArtPlay(FileMask);
    TitleList();
  }
  ShowTitleScreen();
  // The slideshow comes first, the list after it (docs/quirks.md).
  if (ArtMode() && SlideshowChosen()) {
    RunSlideshow(PackPieces(), FileMask);
    TitleList();
    ShowTitleScreenAtOnce();
  }
  Choose();
  while (PickStatus == PickChosen) {
    PlayPath = ChosenName;
    PlayInTurn();
    if (ArtMode()) {
      TitleList();
      ShowTitleScreenAtOnce();
    } else {
      ShowTitleScreen();
    }
    Choose();
  }
  RestoreScreen(ScreenAsFound);
}
