#include "platform/host/picture/area_average.h"

#include <algorithm>
#include <utility>

int AreaAverage::OutHeightOf(int inWidth, int inHeight, int outWidth) {
  const std::int64_t width = std::clamp(outWidth, 1, inWidth);
  return std::max<int>(1,
                       static_cast<int>(
                           (static_cast<std::int64_t>(inHeight) * width + inWidth / 2) / inWidth));
}

// Distances are counted in units of which an input pixel is outWidth wide
// and an output pixel inWidth wide, so every overlap is a whole number; the
// same units serve vertically, where the heights keep that proportion only
// to a rounding, so the vertical spans are taken from the two heights
// (docs/quirks.md).
AreaAverage::AreaAverage(int inWidth, int inHeight, int outWidth,
                         std::function<bool(const std::uint32_t*)> line)
    : inWidth_(inWidth),
      inHeight_(inHeight),
      outWidth_(std::clamp(outWidth, 1, inWidth)),
      outHeight_(OutHeightOf(inWidth, inHeight, outWidth)),
      line_(std::move(line)),
      sums_(static_cast<std::size_t>(outWidth_) * 3),
      nextSums_(sums_.size()),
      out_(static_cast<std::size_t>(outWidth_)) {}

bool AreaAverage::Add(const std::uint32_t* pixels) {
  // The input line spans [inLine * outHeight, (inLine + 1) * outHeight),
  // the output line [outLine * inHeight, (outLine + 1) * inHeight).
  const std::int64_t top = static_cast<std::int64_t>(inLine_) * outHeight_,
                     bottom = top + outHeight_;
  const std::int64_t split = static_cast<std::int64_t>(outLine_ + 1) * inHeight_;
  const std::int64_t here = std::min(bottom, split) - top, below = bottom - top - here;
  for (int x = 0; x < inWidth_; ++x) {
    const std::int64_t left = static_cast<std::int64_t>(x) * outWidth_, right = left + outWidth_;
    const int column = static_cast<int>(left / inWidth_);
    const std::int64_t edge = static_cast<std::int64_t>(column + 1) * inWidth_;
    const std::int64_t first = std::min(right, edge) - left, second = right - left - first;
    const std::uint32_t p = pixels[x];
    const std::uint64_t channel[3] = {p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF};
    for (int c = 0; c < 3; ++c) {
      const std::size_t at = static_cast<std::size_t>(column) * 3 + c;
      sums_[at] += channel[c] * static_cast<std::uint64_t>(first * here);
      nextSums_[at] += channel[c] * static_cast<std::uint64_t>(first * below);
      if (second > 0) {
        sums_[at + 3] += channel[c] * static_cast<std::uint64_t>(second * here);
        nextSums_[at + 3] += channel[c] * static_cast<std::uint64_t>(second * below);
      }
    }
  }
  ++inLine_;
  return bottom < split || Emit();
}

bool AreaAverage::Emit() {
  const std::uint64_t area = static_cast<std::uint64_t>(inWidth_) * inHeight_;
  for (int x = 0; x < outWidth_; ++x) {
    std::uint32_t pixel = 0;
    for (int c = 0; c < 3; ++c)
      pixel = pixel << 8 | static_cast<std::uint32_t>(
                               (sums_[static_cast<std::size_t>(x) * 3 + c] + area / 2) / area);
    out_[static_cast<std::size_t>(x)] = pixel;
  }
  std::swap(sums_, nextSums_);
  std::fill(nextSums_.begin(), nextSums_.end(), 0);
  ++outLine_;
  return line_(out_.data());
}
