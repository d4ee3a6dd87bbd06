#include "packview/shell/art_play.h"

#include <optional>
#include <string_view>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/effects/palette_fades.h"
#include "packview/formats/character_stream.h"
#include "packview/picker/art_listing.h"
#include "packview/picker/folder_notice.h"
#include "packview/picker/picker.h"
#include "packview/shell/art_picture_play.h"
#include "packview/sauce/sauce.h"
#include "packview/sauce/sauce_font.h"
#include "packview/sauce/sauce_info.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/text_console.h"

namespace {

constexpr std::string_view EveryName = "*.*";
constexpr std::uint8_t LightGrey = 7;
constexpr std::uint8_t Black = 0;
constexpr int StandardWidth = 80;

bool RunIce = false;
int FileWidth = StandardWidth;
int ChosenWidth = 0;

// The record's flags speak of character art and binary text only.
bool SauceAsksIce(const SauceInfo& info) {
  return (info.dataType == SauceCharacter || info.dataType == SauceBinaryText) && SauceIce(info);
}

// Character art's width is its TInfo1, 0 meaning 80; a width beyond the
// canvas's bound is no width at all (docs/quirks.md). Only the record's
// fields are wanted, not where the art ends.
int SauceWidth(const SauceInfo& info) { return CharacterWidth(&info); }

}  // namespace

// Each file on a fresh emulator, in the colours its record asks for, the
// prompt readable, and the picker back on the file (docs/quirks.md).
void StartArtPlay(CountedString<80>& fileMask) {
  AnsiUseSurface(AnsiSurfaceKind::Canvas);
  EndFadesOnKeys();
  RunIce = IceColours();
  fileMask = EveryName;
  PickerConfig.AttributeMask |= DosDirectory;
  PickerConfig.ListDirectories = true;
  CheckFolders(true);
}

void BeforeArtFile(const CountedString<255>& path) {
  AnsiReset();
  SetForeground(LightGrey);
  SetBackground(Black);
  // Only the record's fields are wanted, not where the art ends.
  std::optional<SauceInfo> sauce;
  if (ReadSauce(CountedString<80>(path.View()))) sauce = SauceInfoOfRecord(SauceRecordSize);
  SetIceColours(RunIce || (sauce && SauceAsksIce(*sauce)));
  FileWidth = ChosenWidth ? ChosenWidth : sauce ? SauceWidth(*sauce) : StandardWidth;
  // The font, spacing and aspect the record asks for (docs/quirks.md).
  UseArtLook(LookOfSauce(sauce ? &*sauce : nullptr));
}

void ChooseArtWidth(int columns) { ChosenWidth = columns; }

int ArtFileWidth() { return FileWidth; }

void BeforeArtPrompt() {
  SetForeground(LightGrey);
  SetBackground(Black);
}

void AfterArtFile(const CountedString<255>& path, CountedString<80>& fileMask) {
  SetIceColours(RunIce);
  PutBackArtPalette();
  UseStandardLook();
  SetTextRows(TextRows);
  const std::string_view played = path.View();
  const std::size_t split = played.rfind('\\') + 1;  // 0 without a directory
  fileMask = played.substr(0, split);
  fileMask.Append(EveryName);
  HighlightOnOpen(PickerText(played.substr(split)));
}
