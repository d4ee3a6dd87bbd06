#include "packview/shell/viewer.h"

#include <string>
#include <string_view>

#include "packview/picker/picker.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/art_play.h"
#include "packview/shell/command_line.h"
#include "packview/shell/piece_cells.h"
#include "packview/shell/piece_title.h"
#include "packview/shell/play_art_file.h"
#include "packview/shell/prompt_scroll.h"
#include "platform/dos/dos_services.h"
#include "platform/pc/cp437.h"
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
constexpr CountedString<23> Prompt("PReSS a KeY To KoNTiNuE");

// The file's name with ".png" added.
std::string PictureName(const CountedString<255>& path) {
  const std::string_view played = path.View();
  return std::string(played.substr(played.rfind('\\') + 1)) + ".png";
}

void Pick() { PickStatus = PickFile(FileMask, ChosenName); }

// The name the drive gives the file, as the screen shows it.
std::string RealName(const CountedString<255>& path) {
  std::string name;
  if (DosDriveName(path.View(), name) != DosOk) return std::string(path.View());
  return Cp437FromUtf8(name);
}

// With the list to come back to, a key without a character code leaves its
// scan code waiting as the picker's first key (docs/quirks.md); without it
// the scan code is taken here, so that it never ends the next prompt.
// Returns the character code of the prompt's key.
std::uint8_t PlayWithPrompt(bool listFollows, const std::string& name) {
  if (ArtMode()) {
    BeforeArtFile(PlayPath);
    TitlePiece(name, true);
  }
  PlayArtFile(PlayPath);
  if (ArtMode()) TitlePiece(name, false);
  // In the attribute the art left, whatever it is, but in art mode
  // (docs/quirks.md).
  if (ArtMode()) {
    BeforeArtPrompt();
    OfferPicture(PictureName(PlayPath), PieceOnCanvas(0), PieceRecordTexts());
    ScrollAtPrompt(Prompt.View(), CountedString<80>(PlayPath.View()));
  } else {
    NewLine();
    PutText(Prompt);
    NewLine();
  }
  const std::uint8_t key = AwaitKey();
  if (key == 0 && !listFollows) AwaitKey();
  if (ArtMode()) {
    WithdrawPicture();
    AfterArtFile(PlayPath, FileMask);
  }
  if (ArtMode() && listFollows) TitleList();
  return key;
}

// The files of the command line, one after another, with no title screen
// and no list; Esc at a prompt leaves the rest unplayed, as it leaves the
// list (docs/quirks.md).
void PlayFiles() {
  CreateScreen(ScreenAsFound);
  StartArtPlay(FileMask);
  for (std::size_t i = 0; i < FilesToPlay().size(); ++i) {
    PlayPath = FilesToPlay()[i];
    if (PlayWithPrompt(false, NamesOfFilesToPlay()[i]) == EscKey) break;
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
  Pick();
  while (PickStatus == PickChosen) {
    PlayPath = ChosenName;
    PlayWithPrompt(true, ArtMode() ? RealName(PlayPath) : std::string());
    ShowTitleScreen();
    Pick();
  }
  RestoreScreen(ScreenAsFound);
}
