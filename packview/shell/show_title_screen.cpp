#include "packview/effects/crunched_screen.h"
#include "packview/effects/palette_fades.h"
#include "packview/effects/title_screen.h"
#include "packview/shell/viewer.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr int ScrolledLines = 25;

}  // namespace

// The screen is not cleared: the line feeds scroll away only the rows down
// to the cursor, and what lay below it shows wherever the title writes no
// cell (docs/quirks.md).
void ShowTitleScreen() {
  PaletteFadeOut(1, ViewerPalette);
  ShowTitleScreenAtOnce();
  PaletteFadeIn(1, ViewerPalette);
}

void ShowTitleScreenAtOnce() {
  for (int i = 0; i < ScrolledLines; ++i) NewLine();
  DecodeCrunchedScreen(TitleScreenData.data(), ScreenCells, TitleScreenData.size());
}
