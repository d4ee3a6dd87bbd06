/*
 * Fills the toolkit's globals from the virtual PC and the console's current window, then empties
 * the slots.
 */
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/screen_slots.h"
#include "platform/winttt/winttt.h"

std::uint8_t ScreenRows;
bool ColourScreen;
bool MousePresent;
int MouseColumnThreshold;

namespace {

constexpr std::uint8_t MonochromeMode = 7;

}  // namespace

void StartWinTTT() {
  ColourScreen = Pc.videoMode != MonochromeMode;
  const ConsoleWindow window = CurrentWindow();
  // CreateScreen sizes its copies by this height, and PlaceCursor ignores rows beyond it.
  ScreenRows = static_cast<std::uint8_t>(window.bottom);
  MousePresent = Pc.mousePresent;
  MouseColumnThreshold = MouseRowThreshold;
  StartScreenSlots();
}
