#pragma once
// The progress of a long run on a terminal: one line on standard error,
// redrawn in place, with a bar, the files done of the total and the name
// at hand, made printable and cut to the terminal's width.

#include <cstddef>
#include <string>

class ProgressLine {
 public:
  explicit ProgressLine(std::size_t total) : total_(total) {}
  void Show(std::size_t done, const std::string& name);
  // The line blanked, for other lines to be written.
  void Clear();

 private:
  std::size_t total_;
  bool shown_ = false;
};
