#include "packview/shell/art_play.h"

#include <string_view>

#include "packview/ansi/ansi.h"
#include "packview/picker/art_listing.h"
#include "packview/picker/picker.h"
#include "packview/sauce/sauce.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/text_console.h"

namespace {

constexpr std::string_view EveryName = "*.*";
constexpr std::uint8_t CharacterArt = 1;
constexpr std::uint8_t BinaryText = 5;
constexpr std::uint8_t IceFlag = 0x01;
constexpr std::uint8_t LightGrey = 7;
constexpr std::uint8_t Black = 0;
constexpr int BottomRow = 25;

bool RunIce = false;

bool SauceAsksIce(const CountedString<255>& path) {
  if (!ReadSauce(CountedString<80>(path.View()))) return false;
  const std::uint8_t type = SauceRecord[SauceDataType.offset];
  return (type == CharacterArt || type == BinaryText) && (SauceRecord[SauceFlags.offset] & IceFlag) != 0;
}

}  // namespace

// Each file on a fresh emulator, in the colours its record asks for, the
// prompt readable, and the picker back on the file (docs/quirks.md).
void StartArtPlay(CountedString<80>& fileMask) {
  AnsiSetArtMode(true);
  RunIce = IceColours();
  fileMask = EveryName;
  PickerConfig.AttributeMask |= DosDirectory;
  PickerConfig.ListDirectories = true;
  ListExtensions({"ANS", "ASC", "ICE", "NFO", "DIZ", "TXT", "KRV"});
}

void BeforeArtFile(const CountedString<255>& path) {
  AnsiReset();
  // From the bottom row the playback's line feeds scroll the whole screen
  // away, whatever the last file left where (docs/quirks.md).
  SetForeground(LightGrey);
  SetBackground(Black);
  MoveCursor(1, BottomRow);
  SetIceColours(RunIce || SauceAsksIce(path));
}

void BeforeArtPrompt() {
  SetForeground(LightGrey);
  SetBackground(Black);
}

void AfterArtFile(const CountedString<255>& path, CountedString<80>& fileMask) {
  SetIceColours(RunIce);
  const std::string_view played = path.View();
  const std::size_t split = played.rfind('\\') + 1;  // 0 without a directory
  fileMask = played.substr(0, split);
  fileMask.Append(EveryName);
  HighlightOnOpen(PickerText(played.substr(split)));
}
