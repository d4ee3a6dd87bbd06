// The README's pictures are the programs' own: tools/screen_images, run on
// this build, draws each of them pixel for pixel as it is committed.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/host/picture/vga_font_file.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenImages, TheCommittedPicturesAreWhatTheToolDrawsFromTheDemoPack) {
  std::string problem;
  // The font itself is not kept: loading it only tells whether this machine has one, and if not
  // the test is skipped with the reason.
  if (!LoadVgaFont(VgaFontPath(), problem)) GTEST_SKIP() << problem;
  TempDir out;
  const fs::path source = KRV_SOURCE_DIR;
  // The single quotes keep a path with spaces as one argument to the shell; only standard output
  // is dropped, so the tool's errors still show.
  const std::string command = "'" + (source / "tools/screen_images").string() +
                              "' '" KRV_BUILD_DIR "' '" + out.Path() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  int pictures = 0;
  // The committed directory leads the comparison, so each entry in it must read as a PNG and have
  // a namesake among the drawn ones.
  for (const fs::directory_entry& entry : fs::directory_iterator(source / "docs/images")) {
    SCOPED_TRACE(entry.path().filename().string());
    std::string error;
    const auto committed = ReadAnyPng(entry.path().string(), error);
    ASSERT_TRUE(committed) << error;
    const auto drawn = ReadAnyPng(out.Path() + "/" + entry.path().filename().string(), error);
    ASSERT_TRUE(drawn) << error << ": make the pictures anew with tools/screen_images";
    EXPECT_EQ(drawn->width, committed->width);
    EXPECT_EQ(drawn->height, committed->height);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the pixel arrays.
    EXPECT_TRUE(drawn->pixels == committed->pixels)
        << "make the pictures anew with tools/screen_images";
    ++pictures;
  }
  // Without this count an empty directory would pass; adding or removing a picture means changing
  // it.
  EXPECT_EQ(pictures, 7);
}

}  // namespace
