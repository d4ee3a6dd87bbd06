#pragma once
// An archive read in place as drive C: reads it: its entries listed once
// under the rules of ArchiveListing, each file's bytes unpacked into memory
// when asked for, nothing ever written to disk. A reader of one kind of
// archive lists it and unpacks one file; what every reader does alike (a
// refused file's line, the files kept for the next open) is here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/drives/archive_listing.h"

// Where the archive's bytes come from: a file on the host, or memory.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  // Up to count bytes from offset; fewer only at the end. False on a fault.
  virtual bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
                      std::uint32_t& got) = 0;
  virtual std::uint64_t Size() = 0;
};

// The archive's bytes held in memory.
std::unique_ptr<ArchiveSource> MemorySource(std::shared_ptr<const std::string> bytes);

enum class ArchiveOpening { Opened, NotAnArchive, Damaged, OverLimit };

class PackReader {
 public:
  explicit PackReader(const ArchiveLimits& limits);
  virtual ~PackReader() = default;
  PackReader(const PackReader&) = delete;
  PackReader& operator=(const PackReader&) = delete;

  // Lists the entries. NotAnArchive when the reader does not know the
  // bytes; Damaged, with why, when it does but cannot read the first
  // entry; OverLimit, with why, when the archive holds more entries than
  // the limit. Damage after the first entry ends the listing there: what
  // was read stays listed.
  virtual ArchiveOpening Open(std::string& why) = 0;

  const ArchiveListing& Listing() const { return listing_; }
  std::span<const ArchiveEntry> Entries() const { return listing_.Entries(); }
  const ArchiveEntry* Find(const std::string& path) const { return listing_.Find(path); }
  std::optional<std::vector<std::string>> Children(const std::string& directory) const;

  // The unpacked bytes of a file entry. False, with one line why, when the
  // entry is refused or cannot be unpacked (damaged, encrypted, past the
  // limit after all).
  bool Unpack(const ArchiveEntry& entry, std::shared_ptr<const std::string>& bytes,
              std::string& why);

 protected:
  // The bytes of a file entry that is not refused: false, with the line
  // that says why, when they cannot be had.
  virtual bool Fetch(const ArchiveEntry& entry, std::string& bytes, std::string& why) = 0;

  ArchiveListing listing_;

 private:
  void Keep(std::size_t header, std::shared_ptr<const std::string> bytes);

  std::vector<std::pair<std::size_t, std::shared_ptr<const std::string>>> kept_;  // oldest first
  std::uint64_t keptBytes_ = 0;
};
