// The DOS wildcard matcher against a plain rendering of its rule: both
// names padded into their 8 + 3 fields, "*" turned into "?" to the end of
// its field, then compared cell by cell. Also: every 8.3 name matches itself
// and "*.*".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos_names.h"

namespace {

std::string Field(std::string_view part, std::size_t width) {
  std::string out;
  for (char c : part) {
    if (out.size() == width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  out.resize(width, ' ');
  return out;
}

std::string Padded(std::string_view text) {
  if (text == "." || text == "..") return Field(text, 8) + "   ";
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return Field(text, 8) + Field("", 3);
  std::string_view extension = text.substr(dot + 1);
  return Field(text.substr(0, dot), 8) + Field(extension.substr(0, extension.find('.')), 3);
}

bool Reference(std::string_view pattern, std::string_view name) {
  const std::string p = Padded(pattern);
  const std::string n = Padded(name);
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view name = split == std::string_view::npos ? "" : input.substr(split + 1);
  if (MatchesDosPattern(pattern, name) != Reference(pattern, name)) __builtin_trap();
  if (IsShortName(name) && (!MatchesDosPattern(name, name) || !MatchesDosPattern("*.*", name)))
    __builtin_trap();
  return 0;
}
