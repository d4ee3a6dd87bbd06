/*
 * Holds two settings between picker calls: the extensions that ExtensionListed tests a file name
 * against, and a name that waits to be highlighted until it is taken once.
 */
#include "packview/picker/art_listing.h"

#include <algorithm>

namespace {

std::vector<CountedString<3>> Extensions;
PickerText Highlight;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Upper(x) == Upper(y);
         });
}

}  // namespace

void ListExtensions(std::vector<CountedString<3>> extensions) { Extensions = std::move(extensions); }

bool ExtensionListed(std::string_view fileName) {
  if (Extensions.empty()) return true;
  // The extension starts after the first dot. "README" and "README." both give an empty one, which
  // matches only an empty entry of the list.
  const std::size_t dot = fileName.find('.');
  const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : fileName.substr(dot + 1);
  return std::any_of(Extensions.begin(), Extensions.end(),
                     [&](const CountedString<3>& listed) { return SameText(listed.View(), extension); });
}

void HighlightOnOpen(const PickerText& fileName) { Highlight = fileName; }

PickerText TakeOpeningHighlight() {
  // Copied before the clear, so a second call gets an empty name.
  const PickerText name = Highlight;
  Highlight.Clear();
  return name;
}
