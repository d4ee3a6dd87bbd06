#pragma once
// A PNG file written a row at a time, so that a picture of any height needs
// only the row at hand: 4-bit with a palette of 16 colours, or 8-bit RGB.
// Written to a descriptor the caller opened; the caller makes the file
// whole (temporary name, rename).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct PngHeader {
  int width = 0;
  int height = 0;
  // 16 colours 0xRRGGBB: each pixel given is a number 0-15 among them;
  // none: each pixel is 0x00RRGGBB.
  std::vector<std::uint32_t> palette;
  // tEXt chunks, keyword and Latin-1 text, written before the pixels.
  std::vector<std::pair<std::string, std::string>> texts;
};

class PngRows {
 public:
  PngRows();
  ~PngRows();
  PngRows(const PngRows&) = delete;

  // Writes the header to `fd`. False, with `problem` saying why, when it
  // cannot; the other calls then fail too.
  bool Start(int fd, const PngHeader& header, std::string& problem);
  // The next row: header.width pixels.
  bool WriteRow(const std::uint32_t* pixels, std::string& problem);
  // After the last row: the end of the file, every byte written.
  bool Finish(std::string& problem);

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
};
