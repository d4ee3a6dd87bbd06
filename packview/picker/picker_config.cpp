/*
 * Owns PickerConfig and the two sets of values written to it. StartPicker puts in the full set of
 * defaults, adjusted for a monochrome screen, and WriteViewerPickerValues then overwrites most of
 * them, so it has to come second.
 */
#include "packview/picker/picker.h"
#include "platform/winttt/winttt.h"

PickerSettings PickerConfig;

namespace {

// A cell is narrower than it is tall, so a hand moves the pointer across
// more cells than up or down for the same intent.
constexpr int PickerMouseColumns = 3;

constexpr PickerSettings ColourDefaults = {
    .BoxLeft = 0,
    .BoxTop = 0,
    .ListRows = 0,
    .AttributeMask = 0x31,
    .BoxStyle = 1,
    .FrameForeground = 7,
    .FrameBackground = 1,
    .ListBackground = 0,
    .FileForeground = 15,
    .DirectoryForeground = 14,
    .HighlightForeground = 0,
    .HighlightBackground = 3,
    .EscapeAllowed = true,
    .LongFormat = true,
    .Columns = 5,
    .HeaderArea = false,
    .RestoreOnExit = true,
    .SpaceToggles = true,
    .ListOrder = 1,
    .ListDirectories = true,
    .ReturnDirectories = false,
};

}  // namespace

void InitPickerDefaults() {
  PickerConfig = ColourDefaults;
  // The colour set is complete by itself; without colour four fields are replaced, which leaves
  // frame and directories in shades of 7 and 15.
  if (ColourScreen) return;
  PickerConfig.FrameForeground = 15;
  PickerConfig.FrameBackground = 0;
  PickerConfig.DirectoryForeground = 7;
  PickerConfig.HighlightBackground = 7;
}

void StartPicker() {
  InitPickerDefaults();
  MouseColumnThreshold = PickerMouseColumns;
}

void WriteViewerPickerValues() {
  // One short column makes the width 15, so the right edge falls on column 17; 11 list rows put
  // the bottom edge on row 22.
  PickerConfig.BoxLeft = 2;
  PickerConfig.BoxTop = 10;
  PickerConfig.ListRows = 11;
  PickerConfig.AttributeMask = 0x21;
  PickerConfig.BoxStyle = 1;
  PickerConfig.FrameForeground = 7;
  PickerConfig.FrameBackground = 7;
  PickerConfig.ListBackground = 7;
  PickerConfig.FileForeground = 15;
  PickerConfig.DirectoryForeground = 15;
  PickerConfig.HighlightForeground = 0;
  PickerConfig.HighlightBackground = 3;
  PickerConfig.EscapeAllowed = true;
  PickerConfig.LongFormat = false;
  PickerConfig.Columns = 1;
  PickerConfig.HeaderArea = false;
  PickerConfig.RestoreOnExit = true;
  // SpaceToggles is left as the defaults set it.
  PickerConfig.ListOrder = 1;
  PickerConfig.ListDirectories = false;
  PickerConfig.ReturnDirectories = false;
}
