/*
 * Shows a file's SAUCE comments in a framed box and scrolls them until a key other than up or down
 * is pressed. ShowComments gathers the lines, saves the screen and cursor, has Place fix the box
 * once, and redraws it after each scrolling key. Screen and cursor are put back at the end, so the
 * caller finds the display as it was.
 */
#include "packview/picker/comment_box.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "packview/sauce/sauce.h"
#include "packview/sauce/sauce_info.h"
#include "platform/dos/dos_services.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr std::uint8_t UpScan = 0x48, DownScan = 0x50;
constexpr int DoubleFrame = 2;
constexpr int FrameForeground = 15, Background = 7, TextForeground = 0;
constexpr std::string_view Heading = " Comments ";
constexpr std::string_view NoComments = "No comment block.";
constexpr int NarrowestText = static_cast<int>(Heading.size()) + 2;
// Over the panel the box keeps to its rows, its right edge at the panel's
// or further right as the text needs.
constexpr int PanelLeft = 22, PanelTop = 16, PanelBottom = 24, PanelRight = 65;

struct Box {
  int left, top, right, bottom;
  // The frame takes the top and bottom rows: a box from 16 to 24 has 7 rows of text.
  int Rows() const { return bottom - top - 1; }
};

std::string WithoutTrailingBlanks(const std::string& line) {
  // The view is given its length because the NUL in it would otherwise end the literal; NULs count
  // as blanks here.
  const std::size_t end = line.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

std::vector<std::string> CommentLines(const CountedString<80>& path) {
  std::vector<std::string> lines;
  DosHandle file;
  std::uint32_t size = 0;
  // If the file cannot be opened, the size stays 0 and the record is still tried.
  if (DosOpen(path.View(), DosAccess::Read, file) == DosOk) {
    DosFileSize(file, size);
    DosClose(file);
  }
  // SauceInfoOfRecord takes no path, so ReadSauce has to come before it.
  if (ReadSauce(path))
    for (const std::string& line : SauceInfoOfRecord(size).comments)
      lines.push_back(WithoutTrailingBlanks(line));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // There is thus at least one line, which Place and Draw can show without a case for none.
  if (lines.empty()) lines.emplace_back(NoComments);
  return lines;
}

Box Place(const std::vector<std::string>& lines, CommentPlace place) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // The lower limit, 10 + 2 = 12, lets the heading fit in the frame; the upper one leaves two
  // columns for the frame's sides.
  const int width = std::clamp(static_cast<int>(longest), NarrowestText, TextColumns - 2);
  if (place == CommentPlace::OverPanel) {
    // A width of 40 would end at 22 + 40 + 1 = 63, so the edge stays at 65 and the left side falls
    // at 24. A width of 50 moves the edge to 73, with the left side at 22, if the screen has that
    // many columns.
    const int right = std::min(TextColumns, std::max(PanelRight, PanelLeft + width + 1));
    return {right - width - 1, PanelTop, right, PanelBottom};
  }
  // Over the art: all the text mode's rows, more than 25 in a taller mode.
  const int height = std::min(static_cast<int>(lines.size()), Pc.textRows - 2) + 2;
  const int left = (TextColumns - width - 2) / 2 + 1;
  // Rows count from 1: three lines make a height of 5, which on 25 rows runs from 11 to 15.
  const int top = (Pc.textRows - height) / 2 + 1;
  return {left, top, left + width + 1, top + height - 1};
}

void Draw(const Box& box, const std::vector<std::string>& lines, std::size_t first) {
  ClearBlock(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, TextForeground, Background);
  DrawFrame(box.left, box.top, box.right, box.bottom, FrameForeground, Background, DoubleFrame);
  // The heading lies on the frame's top edge, so it is written after the frame.
  WriteAt(box.left + 2, box.top, MakeAttr(FrameForeground, Background), Heading);
  const int width = box.right - box.left - 1;
  // Both tests are needed: the box may hold more rows than there are lines left. Longer lines are
  // cut at the frame.
  for (int row = 0; row < box.Rows() && first + row < lines.size(); ++row)
    WriteAt(box.left + 1, box.top + 1 + row, MakeAttr(TextForeground, Background),
            std::string_view(lines[first + row]).substr(0, static_cast<std::size_t>(width)));
}

}  // namespace

// The key that closes the box is taken (docs/quirks.md).
void ShowComments(const CountedString<80>& path, CommentPlace place) {
  const std::vector<std::string> lines = CommentLines(path);
  // Two bytes a cell, with room for the tallest mode; the copies below take just the rows now in
  // use.
  std::array<std::uint8_t, TextColumns * MostTextRows * 2> screen;
  CopyFromScreen(screen.data(), TextColumns * Pc.textRows);
  const CursorState cursor = GetCursorState();
  SetCursorShape(0, 0);
  const Box box = Place(lines, place);
  // The furthest first line that still fills the box: 20 lines in 7 rows give 13, and 0 means
  // nothing to scroll.
  const std::size_t last =
      lines.size() > static_cast<std::size_t>(box.Rows()) ? lines.size() - box.Rows() : 0;
  std::size_t first = 0;
  for (;;) {
    Draw(box, lines, first);
    const KeyStroke key = ReadKeyStroke();
    // Arrow keys come with character 0 and a scan code, so the character is tested as well. At
    // either end of the text the key is taken without effect and the box stays open.
    if (key.character == 0 && key.scan == UpScan) {
      if (first > 0) --first;
    } else if (key.character == 0 && key.scan == DownScan) {
      if (first < last) ++first;
    } else {
      break;
    }
  }
  // The row count must match that of the save above.
  CopyToScreen(screen.data(), TextColumns * Pc.textRows);
  PlaceCursor(cursor.column, cursor.row);
  SetCursorShape(cursor.startLine, cursor.endLine);
}
