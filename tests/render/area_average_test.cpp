// Area averaging: each pixel of the smaller picture the mean of what it
// covers, whole pixels and parts of them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/picture/area_average.h"

namespace {

struct Shrunk {
  int height;
  std::vector<std::uint32_t> pixels;
};

// Feeds the picture in one line at a time and gathers the lines handed to the callback. `pixels`
// must hold width * height values, row after row.
Shrunk Shrink(int width, int height, const std::vector<std::uint32_t>& pixels, int outWidth) {
  Shrunk out;
  AreaAverage average(width, height, outWidth, [&](const std::uint32_t* line) {
    // A line is never wider than the picture, so only the smaller width may be read: 2 pixels when
    // 5 are asked of a picture 2 wide.
    out.pixels.insert(out.pixels.end(), line, line + std::min(outWidth, width));
    return true;
  });
  out.height = average.OutHeight();
  for (int y = 0; y < height; ++y) EXPECT_TRUE(average.Add(pixels.data() + y * width));
  return out;
}

TEST(AreaAverage, EachPixelIsTheMeanOfWhatItCovers) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::uint32_t> pixels;
    int outWidth;
    int outHeight;
    std::vector<std::uint32_t> expected;
  };
  // In the first case each channel is 255 in one pixel of four, and 63.75 rounds to 0x40. Heights
  // shrink in step with widths: 3 lines at two thirds make 2, while 1 line at a quarter would be
  // less than one and is kept as one.
  const Case cases[] = {
      {"2 x 2 whole pixels to one",
       2,
       2,
       {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
       1,
       1,
       {0x404040}},
      {"the same size is the picture", 2, 1, {0x123456, 0xABCDEF}, 2, 1, {0x123456, 0xABCDEF}},
      {"wider than the picture is its own size",
       2,
       1,
       {0x123456, 0xABCDEF},
       5,
       1,
       {0x123456, 0xABCDEF}},
      // Three to two: the middle pixel is shared half and half, so the second
      // is (255 + 0 / 2) / 1.5.
      {"parts of pixels",
       3,
       3,
       {0x000000, 0x000000, 0x0000FF, 0x000000, 0x000000, 0x0000FF, 0x000000, 0x000000, 0x0000FF},
       2,
       2,
       {0x000000, 0x0000AA, 0x000000, 0x0000AA}},
      {"one row of a tall strip's colours each",
       1,
       4,
       {0x000010, 0x000010, 0x000030, 0x000030},
       1,
       4,
       {0x000010, 0x000010, 0x000030, 0x000030}},
      {"at least one line",
       8,
       1,
       std::vector<std::uint32_t>(8, 0x808080),
       2,
       1,
       {0x808080, 0x808080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Shrunk out = Shrink(c.width, c.height, c.pixels, c.outWidth);
    EXPECT_EQ(out.height, c.outHeight);
    EXPECT_EQ(out.pixels, c.expected);
  }
}

TEST(AreaAverage, AFailedLineStopsIt) {
  int lines = 0;
  // The sizes are equal, so each line added completes a line and calls the callback once. It
  // accepts the first and refuses the second, and Add must pass that refusal on to its caller.
  AreaAverage average(1, 4, 1, [&](const std::uint32_t*) { return ++lines < 2; });
  const std::uint32_t pixel = 0;
  EXPECT_TRUE(average.Add(&pixel));
  EXPECT_FALSE(average.Add(&pixel));
}

}  // namespace
