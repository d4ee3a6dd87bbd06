#include "platform/host/drives/archive_listing.h"

#include <algorithm>

#include "platform/seam/printable_text.h"

namespace {

// The parts of a path inside the archive: "/" and "\" both divide it,
// empty parts and "." are dropped, ".." takes back the part before it but
// never climbs above the archive's root, and control bytes become "_".
std::vector<std::string> SafeParts(std::string_view raw) {
  std::vector<std::string> parts;
  std::string part;
  const auto endPart = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '/' || byte == '\\')
      endPart();
    else
      part.push_back(byte < 0x20 || byte == 0x7F ? '_' : c);
  }
  endPart();
  return parts;
}

std::size_t PathBytes(const std::vector<std::string>& parts) {
  std::size_t bytes = parts.empty() ? 0 : parts.size() - 1;
  for (const std::string& part : parts) bytes += part.size();
  return bytes;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What the listing holds in the archive's root for what it left out.
constexpr const char* TooDeepName = "TOO-DEEP.TXT";
constexpr const char* CutName = "LIST-CUT.TXT";

}  // namespace

// Controls written as \xNN, names in UTF-8 kept as they are (docs/quirks.md).
std::string OneLine(const std::string& text) { return PrintableText(text, 79); }

std::string NotPlayed(const std::string& why) { return OneLine("Not played: " + why); }

std::string DamagedHere(const std::string& why) { return "the archive is damaged here: " + why; }

std::string TooLarge(std::uint64_t most) {
  return NotPlayed("it unpacks to more than " + std::to_string(most) +
                   " bytes, the most a file may.");
}

ArchiveListing::ArchiveListing(const ArchiveLimits& limits) : limits_(limits) { Clear(); }

void ArchiveListing::Clear() {
  tree_.Clear();
  entries_.assign(1, ArchiveEntry{});
  entries_[0].directory = true;
  counted_ = 0;
  total_ = 0;
  leftOut_ = cut_ = false;
}

bool ArchiveListing::Count(std::string& why) {
  if (++counted_ <= limits_.entries) return true;
  why = "more than " + std::to_string(limits_.entries) + " entries";
  return false;
}

// Limits and damage are as docs/quirks.md lists them.
void ArchiveListing::Add(const ArchiveHeader& header) {
  if (header.directory) {
    Place(header, "");
    return;
  }
  std::string refusal;
  if (!header.damage.empty()) refusal = NotPlayed(DamagedHere(header.damage));
  if (header.encrypted) refusal = NotPlayed("the file is encrypted.");
  if (header.size > limits_.entryBytes) {
    refusal = TooLarge(limits_.entryBytes);
  } else if (header.ahead > limits_.passBytes) {
    refusal = NotPlayed("the archive unpacks more than " + std::to_string(limits_.passBytes) +
                        " bytes before it.");
  } else if (total_ + header.size > limits_.totalBytes) {
    refusal = NotPlayed("with it the archive unpacks to more than " +
                        std::to_string(limits_.totalBytes) + " bytes.");
  }
  if (refusal.empty()) total_ += header.size;
  Place(header, std::move(refusal));
}

void ArchiveListing::Place(const ArchiveHeader& header, std::string refusal) {
  const std::vector<std::string> parts = SafeParts(header.name);
  if (parts.empty()) return;
  // A deep path is left out before anything is made of it (docs/quirks.md).
  if (parts.size() > limits_.pathLevels || PathBytes(parts) > limits_.pathBytes) {
    leftOut_ = true;
    return;
  }
  // The root bears the newest stamp of all, as a folder on disk does.
  entries_[NameTree::Root].modified = std::max(entries_[NameTree::Root].modified, header.modified);
  ArchiveEntry entry;
  entry.directory = header.directory;
  entry.size = header.directory ? 0 : header.size;
  entry.modified = header.modified;
  entry.header = counted_ - 1;
  entry.refusal = std::move(refusal);
  // Every directory on the way, implied when the archive has no entry of
  // its own for it, under the spelling that first names it; a file
  // standing there keeps the name.
  std::size_t directory = NameTree::Root;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    std::size_t node = tree_.Child(directory, parts[i]);
    if (node == NameTree::None) {
      node = tree_.Add(directory, parts[i], true);
      ArchiveEntry implied;
      implied.node = node;
      implied.modified = header.modified;
      implied.header = entry.header;
      implied.directory = implied.implied = true;
      entries_.push_back(std::move(implied));
    } else if (!tree_.IsDirectory(node)) {
      return;
    }
    directory = node;
  }
  const std::size_t found = tree_.Child(directory, parts.back());
  if (found == NameTree::None) {
    entry.node = tree_.Add(directory, parts.back(), entry.directory);
    entries_.push_back(std::move(entry));
    return;
  }
  ArchiveEntry& listed = entries_[found];
  if (entry.directory != listed.directory) return;  // what holds the name first keeps it
  if (entry.directory) {
    // A directory's own entry may come after what it holds.
    if (listed.implied) listed.modified = entry.modified;
    listed.implied = false;
    return;
  }
  // Of two files of one name the later is the one an unpacker leaves
  // (docs/quirks.md).
  entry.node = found;
  listed = std::move(entry);
}

void ArchiveListing::Cut() { cut_ = true; }

void ArchiveListing::Note(const std::string& name, const std::string& line) {
  if (tree_.Child(NameTree::Root, name) != NameTree::None)
    return;  // the archive's own file keeps the name
  ArchiveEntry note;
  note.node = tree_.Add(NameTree::Root, name, false);
  note.size = line.size();
  note.header = NameTree::None;
  note.refusal = OneLine(line);
  entries_.push_back(std::move(note));
}

void ArchiveListing::Finish() {
  if (leftOut_)
    Note(TooDeepName, "Left out: names over " + std::to_string(limits_.pathBytes) + " bytes or " +
                          std::to_string(limits_.pathLevels) + " folders deep.");
  if (cut_)
    Note(CutName, "Listing cut: the archive unpacks more than " +
                      std::to_string(limits_.passBytes) + " bytes before the rest.");
}

const ArchiveEntry* ArchiveListing::Find(const std::string& path) const {
  const std::size_t node = tree_.Find(path);
  return node == NameTree::None ? nullptr : &entries_[node];
}

bool ArchiveListing::Children(const std::string& directory, std::vector<std::string>& names) const {
  const std::size_t node = tree_.Find(directory);
  if (node == NameTree::None || !tree_.IsDirectory(node)) return false;
  names = tree_.Names(node);
  return true;
}

bool ArchiveListing::IsNamed(const ArchiveEntry& entry, std::string_view name) const {
  const std::vector<std::string> parts = SafeParts(name);
  std::size_t node = entry.node;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part, node = tree_.Parent(node)) {
    const std::string_view own = tree_.Name(node);
    if (node == NameTree::Root || !std::equal(part->begin(), part->end(), own.begin(), own.end(),
                                              [](char a, char b) { return Lower(a) == Lower(b); }))
      return false;
  }
  return node == NameTree::Root;
}
