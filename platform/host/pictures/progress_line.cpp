/*
 * Draws the bar, the counts and the name over the same terminal line, and blanks it only if it is
 * shown.
 */
#include "platform/host/pictures/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/seam/printable_text.h"

namespace {

constexpr int BarWidth = 24;

int TerminalWidth() {
  winsize size{};
  // Standard error may be no terminal, or one that gives no width; then 80 columns are assumed.
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

void ProgressLine::Show(std::size_t done, const std::string& name) {
  // Rounded down, so 3 of 10 fills 3 * 24 / 10 = 7 places; an empty run shows a full bar.
  const int filled = total_ ? static_cast<int>(done * BarWidth / total_) : BarWidth;
  char bar[BarWidth + 1];
  for (int i = 0; i < BarWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[BarWidth] = 0;
  char counts[64];
  std::snprintf(counts, sizeof counts, "[%s] %zu/%zu ", bar, done, total_);
  std::string line = counts;
  line.append(PrintableText(name));
  // One column short of the width, so that the terminal never wraps it.
  const std::size_t room = static_cast<std::size_t>(std::max(1, TerminalWidth() - 1));
  if (line.size() > room) line.resize(room);
  // Erasing to the end of the line removes what a longer name left behind.
  std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
  std::fflush(stderr);
  shown_ = true;
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}
