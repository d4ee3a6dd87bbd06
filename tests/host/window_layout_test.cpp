// Where the picture stands in the window: the whole-number scale nearest the
// 4:3 of a VGA monitor that the room allows, the KRV_WINDOW_SCALE setting,
// the picture centred, and the cell under a point.

#include "platform/host/window/window_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowLayout, TheScaleIsTheLargestNear4To3ThatFits) {
  struct Case {
    int width, height;  // the picture
    int roomWidth, roomHeight;
    Scale scale;
  };
  const Case cases[] = {
      // 9 dots: 720 x 400 is 1.8:1; x2,y3 is 1.2 and x3,y4 1.35, within 5%.
      {720, 400, 720, 400, {1, 1}},
      {720, 400, 719, 399, {1, 1}},   // too small even for 1:1
      {720, 400, 1728, 972, {2, 2}},  // a full HD desktop: 1.8 is nearer than 0.9
      {720, 400, 1440, 1200, {2, 3}},
      {720, 400, 2304, 1296, {2, 3}},  // 2560 x 1440
      {720, 400, 3456, 1944, {3, 4}},  // 3840 x 2160
      {720, 400, 3600, 2800, {5, 7}},  // 1.29: within 5%, and larger than x3,y4
      {720, 400, 720, 800, {1, 1}},    // 0.9 is further from 4:3 than 1.8
      // 8 dots: 640 x 400 is 1.6:1; x4,y5 is 1.28, x5,y6 exactly 4:3.
      {640, 400, 1280, 800, {2, 2}},
      {640, 400, 2560, 2000, {4, 5}},
      {640, 400, 3300, 2500, {5, 6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseScale(c.width, c.height, c.roomWidth, c.roomHeight), c.scale)
        << c.width << "x" << c.height << " in " << c.roomWidth << "x" << c.roomHeight;
}

TEST(WindowLayout, SquareDotsTakeTheLargestEqualScaleThatFits) {
  struct Case {
    int width, height, roomWidth, roomHeight;
    int scale;
  } cases[] = {
      {640, 400, 2160, 1600, 3},  // not 3 x 4, which 4:3 would choose
      {640, 400, 1280, 799, 1},     {640, 400, 1280, 800, 2},
      {720, 350, 3456, 1944, 4},    {720, 400, 700, 400, 1},  // too small even for 1:1
      {80, 25, 100000, 100000, 16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseScale(c.width, c.height, c.roomWidth, c.roomHeight, true),
              (Scale{c.scale, c.scale}))
        << c.width << "x" << c.height << " in " << c.roomWidth << "x" << c.roomHeight;
}

TEST(WindowLayout, TheScaleSettingIsOneFactorOrTwo) {
  struct Case {
    const char* setting;
    bool valid;
    std::optional<Scale> scale;
  };
  const Case cases[] = {
      {nullptr, true, std::nullopt}, {"", true, std::nullopt},       {"1", true, Scale{1, 1}},
      {"3", true, Scale{3, 3}},      {"2x3", true, Scale{2, 3}},     {"16x1", true, Scale{16, 1}},
      {"0", false, std::nullopt},    {"17", false, std::nullopt},    {"2x", false, std::nullopt},
      {"x2", false, std::nullopt},   {"2x3x4", false, std::nullopt}, {"-1", false, std::nullopt},
      {" 2", false, std::nullopt},   {"2.5", false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Scale> scale = Scale{9, 9};
    std::string problem;
    EXPECT_EQ(ParseScaleSetting(c.setting, scale, problem), c.valid)
        << (c.setting ? c.setting : "unset");
    if (c.valid) {
      EXPECT_EQ(scale, c.scale) << c.setting;
    } else {
      EXPECT_NE(problem.find("KRV_WINDOW_SCALE is \"" + std::string(c.setting) + "\""),
                std::string::npos)
          << problem;
    }
  }
}

TEST(WindowLayout, ThePictureStandsCentredAndPointsFindTheirCells) {
  const Placement placement = PlacePicture(720, 400, {2, 3}, 1600, 1300);
  EXPECT_EQ(placement, (Placement{80, 50, 1440, 1200}));
  EXPECT_EQ(PlacePicture(720, 400, {1, 1}, 700, 390), (Placement{-10, -5, 720, 400}));

  struct Case {
    int rows, x, y;
    int column, row;
  };
  const Case cases[] = {
      {25, 80, 50, 0, 0},
      {25, 97, 97, 0, 0},
      {25, 98, 98, 1, 1},
      {25, 80 + 1439, 50 + 1199, 79, 24},
      {25, 0, 0, 0, 0},
      {25, 1599, 1299, 79, 24},
      {25, 80 + 18 * 40, 50 + 48 * 12, 40, 12},
      // A mode of 50 rows of half the height on the same picture.
      {50, 80 + 18 * 40, 50 + 48 * 12, 40, 24},
      {50, 80 + 1439, 50 + 1199, 79, 49},
      {50, 80, 50 + 24, 0, 1},
  };
  for (const Case& c : cases) {
    int column = -1, row = -1;
    CellUnder(placement, c.rows, c.x, c.y, column, row);
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
}

}  // namespace
