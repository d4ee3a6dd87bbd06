#pragma once
// The file picker: a box that lists the entries of a directory matching a
// mask, moves a highlight through them by keys and mouse, shows the SAUCE
// panel of the highlighted file and returns the chosen path. Its look and
// behaviour come from PickerConfig, which the start-up fills with defaults
// and the viewer overwrites with its own values.

#include <cstdint>

#include "platform/pc/counted_string.h"

struct PickerSettings {
  std::uint8_t BoxLeft;        // 0 or above 80: centred
  std::uint8_t BoxTop;         // 0 or above ScreenRows - 2: row 5
  std::uint8_t ListRows;       // 0 or above 23: 8
  std::uint8_t AttributeMask;  // DOS attribute bits of the entries listed
  std::uint8_t BoxStyle;       // 0-4 lines, 5-9 the same with a shadow, else a character
  std::uint8_t FrameForeground;
  std::uint8_t FrameBackground;
  std::uint8_t ListBackground;
  std::uint8_t FileForeground;
  std::uint8_t DirectoryForeground;
  std::uint8_t HighlightForeground;
  std::uint8_t HighlightBackground;
  bool EscapeAllowed;
  bool LongFormat;
  std::uint8_t Columns;  // of the short format, 1-5
  bool HeaderArea;
  bool RestoreOnExit;
  bool SpaceToggles;
  std::uint8_t ListOrder;  // 1: as found; any other value: reversed
  bool ListDirectories;
  bool ReturnDirectories;
};

extern PickerSettings PickerConfig;

// Cleared by every PickFile call, set when memory ran short.
extern bool OutOfMemory;

// The result codes of PickFile.
inline constexpr std::uint16_t PickChosen = 0;
inline constexpr std::uint16_t PickCancelled = 1;
inline constexpr std::uint16_t PickOutOfMemory = 2;
inline constexpr std::uint16_t PickNothingListed = 3;
inline constexpr std::uint16_t PickNoCurrentDirectory = 99;

// The defaults for a colour or a monochrome screen, as the toolkit found it.
void InitPickerDefaults();
// After the toolkit's: the defaults, and the mouse's column threshold.
void StartPicker();
// The viewer's box in its title screen: one column of short entries at
// columns 2-17, rows 10-22, normal files only.
void WriteViewerPickerValues();

// Lists the entries matching mask and returns the code; with PickChosen,
// name holds the chosen path. The screen (with RestoreOnExit) and the
// cursor are put back before it returns.
std::uint16_t PickFile(const CountedString<80>& mask, CountedString<80>& name);
