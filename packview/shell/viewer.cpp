#include "packview/shell/viewer.h"

#include "packview/picker/picker.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/art_play.h"
#include "packview/shell/play_art_file.h"
#include "platform/text_console.h"
#include "platform/winttt/winttt.h"

CountedString<80> FileMask;
CountedString<80> ChosenName;
std::uint16_t PickStatus;
CountedString<255> PlayPath;

namespace {

constexpr int ScreenAsFound = 2;
constexpr CountedString<23> Prompt("PReSS a KeY To KoNTiNuE");

void Pick() { PickStatus = PickFile(FileMask, ChosenName); }

}  // namespace

void StartViewer() {
  FileMask = "*.KRV";
  ChosenName.Clear();
  PickStatus = PickChosen;
  PlayPath.Clear();
}

void RunViewer() {
  CreateScreen(ScreenAsFound);
  WriteViewerPickerValues();
  if (ArtMode()) StartArtPlay(FileMask);
  ShowTitleScreen();
  Pick();
  while (PickStatus == PickChosen) {
    PlayPath = ChosenName;
    if (ArtMode()) BeforeArtFile(PlayPath);
    PlayArtFile(PlayPath);
    // In the attribute the art left, whatever it is, but in art mode
    // (docs/quirks.md).
    if (ArtMode()) BeforeArtPrompt();
    NewLine();
    PutText(Prompt);
    NewLine();
    // A key without a character code leaves its scan code waiting: it is
    // the picker's first key (docs/quirks.md).
    AwaitKey();
    if (ArtMode()) AfterArtFile(PlayPath, FileMask);
    ShowTitleScreen();
    Pick();
  }
  RestoreScreen(ScreenAsFound);
}
