#pragma once
// The fonts of code pages as this host has them, from the console font
// files of console-data and console-setup-linux: code page 437 at 16 lines
// is the standard font; at 8 and 14 lines the VGA fonts of console-setup,
// each glyph they lack made from the 16-line font's; other pages from
// console-data's fonts of them (cpNNN-8xL.psf.gz, NNN.cp).

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/picture/vga_font.h"
#include "platform/seam/code_page_fonts.h"

class ConsoleFonts : public CodePageFonts {
 public:
  // The files in `directory`; code page 437 at 16 lines from standardPath.
  ConsoleFonts(std::string directory, std::string standardPath);

  bool Font(int codePage, int lines, std::vector<std::uint8_t>& rows) override;
  // The font Font gives, or null; each file is read once.
  const VgaFont* Find(int codePage, int lines);

 private:
  std::optional<VgaFont> Read(int codePage, int lines);

  std::string directory_, standardPath_;
  std::map<std::pair<int, int>, std::optional<VgaFont>> found_;
};

// The directory the console fonts are installed in.
extern const char* const ConsoleFontDirectory;
