#pragma once
// What an archive lists, and the rules every reader of archives applies to
// it, whatever reads its bytes: names made safe paths inside the archive,
// one whatever their case; folders that paths only imply; the limits of
// entries, names, sizes and the bytes unpacked; and the one line that says
// why a file is never unpacked.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/drives/name_tree.h"

struct ArchiveLimits {
  std::uint32_t entries = 16384;          // more refuses the archive
  std::uint64_t entryBytes = 16u << 20;   // a file unpacked
  std::uint64_t totalBytes = 256u << 20;  // the files within the other limits, in archive order
  std::uint64_t keptBytes = 32u << 20;    // unpacked files kept for the next open
  std::size_t pathBytes = 4096;           // a longer path is left out
  std::size_t pathLevels = 64;            // so is a deeper one
  std::uint64_t passBytes =
      256u << 20;  // unpacked to list, or to reach a file, kept or passed over
};

// What one header of the archive names, as its reader found it.
struct ArchiveHeader {
  std::string_view name;  // UTF-8, as the archive spells it
  bool directory = false;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // seconds since 1970, 0 when the archive has none
  bool encrypted = false;
  std::uint64_t ahead = 0;  // bytes unpacked before this file's own, from the archive's start
  std::string damage;  // why its bytes cannot be read, found while listing; empty when they can
};

struct ArchiveEntry {
  std::size_t node = NameTree::Root;  // its place in the tree of names
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::size_t header = 0;  // the header's number among the archive's headers
  std::string refusal;     // one line why the file is never unpacked; empty when it is
  bool directory = false;
  bool implied = false;  // a directory no header of its own has given yet
};

// The line that stands in a file's place.
std::string NotPlayed(const std::string& why);
// A reason found in the archive, as a part of that line.
std::string DamagedHere(const std::string& why);
// The line of a file that unpacks to more than `most` bytes.
std::string TooLarge(std::uint64_t most);
// Text made one line of at most 79 bytes, its controls written as \xNN.
std::string OneLine(const std::string& text);

class ArchiveListing {
 public:
  explicit ArchiveListing(const ArchiveLimits& limits);

  const ArchiveLimits& Limits() const { return limits_; }
  void Clear();

  // One more header read: false, with why, past the limit of entries.
  bool Count(std::string& why);
  std::size_t Counted() const { return counted_; }
  // The entry the last header counted names, when it is a file or a folder.
  void Add(const ArchiveHeader& header);
  // The rest of the archive is not listed: it would unpack too much.
  void Cut();
  // Once the listing is complete: a line for what it left out.
  void Finish();

  // Every file and directory, parents before what they hold.
  std::span<const ArchiveEntry> Entries() const { return std::span(entries_).subspan(1); }
  // The entry at a path, in any case, or none; "" is the root, a directory
  // that bears the newest stamp of all.
  const ArchiveEntry* Find(const std::string& path) const;
  // The names directly in a directory ("" the root), in any case.
  bool Children(const std::string& directory, std::vector<std::string>& names) const;
  std::string PathOf(const ArchiveEntry& entry) const { return tree_.Path(entry.node); }
  // An archive's own name for the entry, in any case.
  bool IsNamed(const ArchiveEntry& entry, std::string_view name) const;

 private:
  void Place(const ArchiveHeader& header, std::string refusal);
  void Note(const std::string& name, const std::string& line);

  ArchiveLimits limits_;
  NameTree tree_;
  std::vector<ArchiveEntry> entries_;  // by node; the root first
  std::size_t counted_ = 0;
  std::uint64_t total_ = 0;
  bool leftOut_ = false;
  bool cut_ = false;
};
