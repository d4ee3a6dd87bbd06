#include "packview/picker/real_names.h"

#include <vector>

#include "packview/picker/entry_list.h"
#include "platform/pc/cp437.h"

namespace {

std::vector<std::string> Names;  // by the order found, from 0

}  // namespace

// Kept as the screen shows them, so that drawing and searching convert
// nothing (docs/quirks.md).
void KeepRealName(std::uint16_t index, std::string_view driveName) {
  if (Names.size() < index) Names.resize(index);
  Names[index - 1] = Cp437FromUtf8(driveName);
}

void ForgetRealNames() { Names.clear(); }

std::string RealName(int k) { return RealName(*EntryAt(k)); }

std::string RealName(const EntryNode& e) {
  if (e.Index <= Names.size() && !Names[e.Index - 1].empty()) return Names[e.Index - 1];
  return std::string(NodeFileName(e).View());
}

std::string FitName(std::string_view name, std::size_t width) {
  constexpr std::string_view Cut = "...";
  if (name.size() <= width) return std::string(name);
  if (width <= Cut.size()) return std::string(name.substr(0, width));
  return std::string(name.substr(0, width - Cut.size())) + std::string(Cut);
}
