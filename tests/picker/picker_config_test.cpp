// The picker's configuration: the defaults on either display and the
// viewer's values.

#include <gtest/gtest.h>

#include "tests/picker/picker_fixture.h"

namespace {

using PickerConfiguration = PickerTest;

// The fields in order, as one row of the table of values.
std::vector<int> Fields(const PickerSettings& c) {
  // The expected lists go by position, so a field added, removed or moved here has to change in
  // each of them too.
  return {c.BoxLeft,
          c.BoxTop,
          c.ListRows,
          c.AttributeMask,
          c.BoxStyle,
          c.FrameForeground,
          c.FrameBackground,
          c.ListBackground,
          c.FileForeground,
          c.DirectoryForeground,
          c.HighlightForeground,
          c.HighlightBackground,
          c.EscapeAllowed,
          c.LongFormat,
          c.Columns,
          c.HeaderArea,
          c.RestoreOnExit,
          c.SpaceToggles,
          c.ListOrder,
          c.ListDirectories,
          c.ReturnDirectories};
}

TEST_F(PickerConfiguration, DefaultsFollowTheDisplayAndTheViewerWritesItsOwn) {
  EXPECT_EQ(Fields(PickerConfig),
            (std::vector<int>{0, 0, 0, 0x31, 1, 7, 1, 0, 15, 14, 0, 3, 1, 1, 5, 0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(MouseColumnThreshold, 3);

  // The defaults are chosen when InitPickerDefaults runs, so it is called again after ColourScreen
  // changes. Without colour the frame is 15 on 0, directories are 7 and the highlight is 0 on 7.
  ColourScreen = false;
  InitPickerDefaults();
  EXPECT_EQ(Fields(PickerConfig),
            (std::vector<int>{0, 0, 0, 0x31, 1, 15, 0, 0, 15, 7, 0, 7, 1, 1, 5, 0, 1, 1, 1, 1, 0}));

  ColourScreen = true;
  InitPickerDefaults();
  // The default is 1, so a 0 at this field's place in the list shows that the viewer's values left
  // it as set here.
  PickerConfig.SpaceToggles = false;
  WriteViewerPickerValues();
  EXPECT_EQ(Fields(PickerConfig), (std::vector<int>{2, 10, 11, 0x21, 1, 7, 7, 7, 15, 15, 0,
                                                    3, 1,  0,  1,    0, 1, 0, 1, 0,  0}))
      << "SpaceToggles is not the viewer's to write";
}

}  // namespace
