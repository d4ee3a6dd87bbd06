/*
 * Decides which bytes of a file are played, by its name first and only then by its trailer. A .KRV
 * name gets the fixed framing with no look at the file. For other names ReadSauce has to run
 * before SauceTrailerStart, which is given the SauceRecord and SauceCommentBlock that it fills.
 */
#include "packview/shell/art_extent.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "packview/sauce/sauce.h"
#include "packview/sauce/sauce_info.h"

namespace {

constexpr std::uint32_t NoEnd = std::numeric_limits<std::uint32_t>::max();

bool HasPackExtension(std::string_view path) {
  constexpr std::string_view Extension = ".KRV";
  if (path.size() < Extension.size()) return false;
  const std::string_view tail = path.substr(path.size() - Extension.size());
  for (std::size_t i = 0; i < Extension.size(); ++i) {
    const char c =
        tail[i] >= 'a' && tail[i] <= 'z' ? static_cast<char>(tail[i] - 'a' + 'A') : tail[i];
    if (c != Extension[i]) return false;
  }
  return true;
}

}  // namespace

bool EndsLinesWithLineFeedsAlone(const std::uint8_t* bytes, std::uint32_t count) {
  const std::uint8_t* end = bytes + count;
  // Text with no line break at all gives false, and so does a single carriage return among the
  // bytes looked at.
  return std::find(bytes, end, '\n') != end && std::find(bytes, end, '\r') == end;
}

ArtExtent PackFraming() { return {6, 129, NoEnd, false}; }

ArtExtent ArtModeExtent(const CountedString<255>& path, std::uint32_t size) {
  if (HasPackExtension(path.View())) return PackFraming();
  ArtExtent extent{0, 0, NoEnd, true};
  // The art ends where the trailer begins: the comment block when the record
  // counts lines and "COMNT" stands where they begin, else the record
  // (docs/quirks.md).
  if (ReadSauce(CountedString<80>(path.View())) && size >= SauceRecordSize)
    extent.end = static_cast<std::uint32_t>(
        SauceTrailerStart(size, SauceRecord[SauceComments.offset], SauceCommentBlock));
  return extent;
}
