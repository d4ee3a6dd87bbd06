#pragma once
// A picture scaled down by area averaging, a line at a time: each pixel of
// the smaller picture is the mean of the part of the larger one it covers,
// parts of pixels weighed by how much of them it covers.

#include <cstdint>
#include <functional>
#include <vector>

class AreaAverage {
 public:
  // From inWidth x inHeight to outWidth wide (1 to inWidth) and as high as
  // keeps the shape, at least 1; each finished line goes to `line`.
  AreaAverage(int inWidth, int inHeight, int outWidth,
              std::function<bool(const std::uint32_t*)> line);

  // The height a picture inWidth x inHeight takes at outWidth wide.
  static int OutHeightOf(int inWidth, int inHeight, int outWidth);

  int OutHeight() const { return outHeight_; }
  // The next of the inHeight lines, 0x00RRGGBB; false when `line` was.
  bool Add(const std::uint32_t* pixels);

 private:
  bool Emit();

  int inWidth_, inHeight_, outWidth_, outHeight_;
  std::function<bool(const std::uint32_t*)> line_;
  int inLine_ = 0;   // lines taken
  int outLine_ = 0;  // lines given
  // Sums of weighed channels, for the line being made and the one after.
  std::vector<std::uint64_t> sums_, nextSums_;
  std::vector<std::uint32_t> out_;
};
