/*
 * Turns the host names of a directory into unique 8.3 names and matches such names against
 * wildcard patterns. AssignShortNames makes three passes over the names in byte order: names given
 * before, then names that are valid as they stand, then numbered aliases. The passes share one set
 * of taken names, so an earlier pass always wins a clash. Matching lays pattern and name out as
 * eleven blank-padded characters and compares them place by place.
 */
#include "platform/dos/dos_names.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <unordered_set>

namespace {

constexpr std::size_t NameLength = 8;
constexpr std::size_t ExtensionLength = 3;

bool IsNameChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Upper);
  return out;
}

// The alias characters of a part of a host name: blanks and dots dropped,
// other characters DOS does not allow in names replaced.
std::string AliasPart(std::string_view part, std::size_t limit) {
  std::string out;
  for (unsigned char c : part) {
    // The limit counts the characters kept, so dropped blanks and dots use up none of it.
    if (out.size() == limit) break;
    if (c == ' ' || c == '.') continue;
    out.push_back(IsNameChar(c) ? Upper(static_cast<char>(c)) : '_');
  }
  return out;
}

// The eleven characters of the two padded fields.
using Fields = std::array<char, NameLength + ExtensionLength>;

Fields FieldsOf(std::string_view text) {
  Fields fields;
  fields.fill(' ');
  // Taken whole, since splitting at the dot would leave both names as eleven blanks.
  if (text == "." || text == "..") {
    std::copy(text.begin(), text.end(), fields.begin());
    return fields;
  }
  const auto fill = [&](std::string_view part, std::size_t at, std::size_t length) {
    for (std::size_t i = 0; i < part.size() && i < length; ++i) {
      if (part[i] == '*') {
        std::fill(fields.begin() + at + i, fields.begin() + at + length, '?');
        return;
      }
      fields[at + i] = Upper(part[i]);
    }
  };
  const std::size_t dot = text.find('.');
  fill(text.substr(0, dot), 0, NameLength);
  if (dot != std::string_view::npos) {
    std::string_view extension = text.substr(dot + 1);
    fill(extension.substr(0, extension.find('.')), NameLength, ExtensionLength);
  }
  return fields;
}

}  // namespace

bool IsShortName(std::string_view name) {
  // Split at the first dot, so a second one falls into the extension and is refused there: "A.B.C"
  // is not a short name.
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > NameLength) return false;
  if (dot != std::string_view::npos && (extension.empty() || extension.size() > ExtensionLength))
    return false;
  return std::all_of(base.begin(), base.end(), IsNameChar) &&
         std::all_of(extension.begin(), extension.end(), IsNameChar);
}

std::vector<std::string> AssignShortNames(const std::vector<std::string>& hostNames,
                                          const std::map<std::string, std::string>& given) {
  // Indexes are sorted instead of the names, so the result keeps the caller's order while clashes
  // are settled the same way however the host lists the directory.
  std::vector<std::size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });

  std::vector<std::string> dosNames(hostNames.size());
  // Names given earlier in the run first (docs/quirks.md).
  std::unordered_set<std::string> taken;
  for (std::size_t i : order)
    if (const auto kept = given.find(hostNames[i]);
        kept != given.end() && taken.insert(kept->second).second)
      dosNames[i] = kept->second;
  // Capitals sort before small letters, so of "README" and "readme" the first keeps README and the
  // second falls through to README~1.
  for (std::size_t i : order) {
    if (!dosNames[i].empty() || !IsShortName(hostNames[i])) continue;
    std::string upper = UpperCase(hostNames[i]);
    if (taken.insert(upper).second) dosNames[i] = std::move(upper);
  }

  std::map<std::string, unsigned> nextNumber;  // per base and extension
  for (std::size_t i : order) {
    if (!dosNames[i].empty()) continue;
    std::string_view stem = hostNames[i];
    // Leading dots go first, so ".profile" becomes PROFIL~1 and not a bare extension.
    stem.remove_prefix(std::min(stem.find_first_not_of('.'), stem.size()));
    // The last dot starts the extension here: "a.b.text" gives AB~1.TEX.
    const std::size_t dot = stem.rfind('.');
    std::string base = AliasPart(stem.substr(0, dot), 6);
    const std::string extension =
        dot == std::string_view::npos ? "" : AliasPart(stem.substr(dot + 1), ExtensionLength);
    // A name of nothing but dots and blanks still needs a base, and gets _~1.
    if (base.empty()) base = "_";
    unsigned& n = nextNumber[base + '.' + extension];
    for (;;) {
      // The counter saves retrying numbers this base has used; the set still decides, as a valid
      // name or another base may hold the alias.
      const std::string suffix = "~" + std::to_string(++n);
      // The base shrinks as the number grows, to stay within eight characters: LONGFI~9 is
      // followed by LONGF~10.
      std::string alias =
          base.substr(0, std::min<std::size_t>(6, NameLength - suffix.size())) + suffix;
      if (!extension.empty()) alias += "." + extension;
      if (taken.insert(alias).second) {
        dosNames[i] = std::move(alias);
        break;
      }
    }
  }
  return dosNames;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  const Fields want = FieldsOf(pattern);
  const Fields have = FieldsOf(name);
  for (std::size_t i = 0; i < want.size(); ++i)
    if (want[i] != '?' && want[i] != have[i]) return false;
  return true;
}
