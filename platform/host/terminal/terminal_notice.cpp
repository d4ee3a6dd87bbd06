/*
 * Builds the message for a terminal that is too small: three sentences, given as word lists, are
 * wrapped to the terminal's width by one helper, then the lines are cut to its height.
 */
#include "platform/host/terminal/terminal_notice.h"

#include <cstddef>

#include "platform/pc/virtual_pc.h"
#include "platform/seam/screen_fit.h"

namespace {

std::string Size(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

// Appends the words to lines, each sentence from a line of its own.
void Fill(std::vector<std::string>& lines, const std::vector<std::string>& words,
          std::size_t width) {
  std::string line;
  for (std::string word : words) {
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // A word wider than a line is cut, and spaces at the cut are dropped: at width 4, "80 x 25,"
    // gives "80 x" and then "25,".
    while (word.size() > width) {
      lines.push_back(word.substr(0, width));
      word.erase(0, word.find_first_not_of(' ', width));
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

int RowsNeeded() { return ScreenFitsLoosely() ? TextRows - 1 : TextRows; }

std::vector<std::string> TooSmallNotice(const std::string& programName, int columns, int rows) {
  // At least 1, since with a width of 0 the cutting loop in Fill would never shorten a word or
  // end.
  const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 1;
  // A size stays whole on its line.
  std::vector<std::string> lines;
  Fill(lines, {programName, "needs", "a", "terminal", "of", Size(TextColumns, RowsNeeded()) + ","},
       width);
  Fill(lines, {"this", "one", "is", Size(columns, rows) + "."}, width);
  Fill(lines, {"Make", "it", "larger,", "or", "press", "Ctrl-C", "to", "quit."}, width);
  // Lines are dropped from the end, so the way to quit goes first; a row count of zero or less
  // cuts nothing.
  if (rows > 0 && lines.size() > static_cast<std::size_t>(rows))
    lines.resize(static_cast<std::size_t>(rows));
  return lines;
}
