/*
 * Splits the caller's mask and builds the paths for moving between directories. Directory normally
 * comes out empty or ending in a backslash, because names are appended to it directly.
 */
#include "packview/picker/picker_paths.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t NamePatternLength = 12;

// substr throws when it starts past the end, so from is held to the length.
PickerText Slice(const PickerText& text, std::size_t from, std::size_t count = PickerText::capacity) {
  return PickerText(text.View().substr(std::min(from, text.Length()), count));
}

}  // namespace

void SplitMask() {
  const std::string_view mask = Pick.Mask.View();
  const std::size_t lastBackslash = mask.rfind('\\');
  const std::size_t b = lastBackslash == std::string_view::npos ? 0 : lastBackslash + 1;
  const std::size_t firstColon = mask.find(':');
  const std::size_t a = firstColon == std::string_view::npos ? 0 : firstColon + 1;
  if (b == 0 && a == 0) {
    Pick.NameMask = Pick.Mask;
    Pick.Directory = AddBackslash(Pick.StartDirectory);
  } else if (b == mask.size()) {
    Pick.NameMask = "*.*";
    Pick.Directory = Pick.Mask;
  } else if (b == 0 && a == 2) {
    Pick.NameMask = Slice(Pick.Mask, 2);
    // DOS numbers the drives from 1 for A:.
    const auto drive = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(mask[0])) - 64);
    PickerText current;
    const bool known = DosCurrentDirectory(drive, current) == DosOk;
    Pick.Directory = AddBackslash(known ? current : Pick.StartDirectory);
  } else {
    Pick.NameMask = Slice(Pick.Mask, b, NamePatternLength);
    Pick.Directory = Slice(Pick.Mask, 0, b);
  }
}

PickerText AddBackslash(const PickerText& text) {
  PickerText result = text;
  if (result.Empty() || result[result.Length() - 1] != '\\') result.Append('\\');
  return result;
}

PickerText StripBackslash(const PickerText& text) {
  PickerText result = text;
  if (!result.Empty() && result[result.Length() - 1] == '\\') result.Erase(result.Length() - 1, 1);
  return result;
}

PickerText ParentDirectory(const PickerText& text) {
  const PickerText t = StripBackslash(text);
  const std::size_t last = t.View().rfind('\\');
  return last == std::string_view::npos ? PickerText() : Slice(t, 0, last + 1);
}

PickerText SubdirectoryPath(const PickerText& name) {
  PickerText path = Pick.Directory;
  path.Append(name.View());
  return AddBackslash(path);
}
