// PNG files written and read back with libpng: every pixel as it was.

#include "platform/host/picture/png_image.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/png_reader.h"
#include "tests/support/program_run.h"

namespace {

// A colour for every pixel that no neighbour shares, in every channel.
ScreenPicture Noise(int width, int height) {
  ScreenPicture picture{width, height, {}};
  std::uint32_t state = 12345;
  for (int i = 0; i < width * height; ++i) {
    // Unsigned arithmetic wraps at 32 bits by definition, so the fixed seed gives the same picture
    // on each run.
    state = state * 1103515245 + 12345;
    // The shift binds before the mask: bits 8 to 31 become the 24-bit colour, leaving out the
    // lowest bits, which repeat soonest in such a generator.
    picture.pixels.push_back(state >> 8 & 0xFFFFFF);
  }
  return picture;
}

TEST(PngImage, EveryPixelReadsBackAsWritten) {
  TempDir dir;
  for (const auto& [width, height] : {std::pair{720, 400}, {640, 400}, {1, 1}, {3, 7}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const ScreenPicture picture = Noise(width, height);
    // The same name for each size, so from the second picture on the write has to replace a file
    // that exists.
    const std::string path = dir.Path() + "/screen.png";
    std::string problem;
    ASSERT_TRUE(WritePng(picture, path, problem)) << problem;
    std::string error;
    const std::optional<ScreenPicture> back = ReadPng(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, width);
    EXPECT_EQ(back->height, height);
    EXPECT_EQ(back->pixels, picture.pixels);
    // The signature takes 8 bytes, the header chunk's length and type 8 more, width and height
    // another 8, which puts the bit depth at byte 24 and the colour type at 25.
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "8 bits a channel";
    EXPECT_EQ(bytes[25], 2) << "RGB, no alpha, no palette";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
      << "the temporary file is gone";
}

TEST(PngImage, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  TempDir dir;
  std::string problem;
  EXPECT_FALSE(WritePng(Noise(4, 4), dir.Path() + "/missing/screen.png", problem));
  EXPECT_EQ(problem, "No such file or directory");
  const std::string taken = dir.Path() + "/taken.png";
  std::filesystem::create_directory(taken);
  EXPECT_FALSE(WritePng(Noise(4, 4), taken, problem)) << "a directory holds the name";
  EXPECT_EQ(problem, "Is a directory");
  // The one entry is the directory made above, so neither failed write left a file here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
