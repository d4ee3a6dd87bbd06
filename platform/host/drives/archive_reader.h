#pragma once
// An archive read in place through libarchive: its entries listed once,
// each file's bytes unpacked into memory when asked for, nothing ever
// written to disk. Zip is the format packs come in; 7z, RAR, LHA and tar
// (plain or compressed) are read the same way.
//
// A hostile archive cannot reach outside itself or take unbounded memory:
// names are made safe paths inside the archive, the number of entries is
// bounded, and a file over the size limits is listed but never unpacked,
// its reason kept instead.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Where the archive's bytes come from: a file on the host, or memory.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  // Up to count bytes from offset; fewer only at the end. False on a fault.
  virtual bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count, std::uint32_t& got) = 0;
  virtual std::uint64_t Size() = 0;
};

struct ArchiveLimits {
  std::uint32_t entries = 16384;               // more refuses the archive
  std::uint64_t entryBytes = 16u << 20;        // a file unpacked
  std::uint64_t totalBytes = 256u << 20;       // the files within the other limits, in archive order
  std::uint64_t keptBytes = 32u << 20;         // unpacked files kept for the next open
};

struct ArchiveEntry {
  std::string path;  // "/" between the parts; never empty, "." or ".." in it
  bool directory = false;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // seconds since 1970, 0 when the archive has none
  std::size_t header = 0;     // the entry's number among the archive's headers
  std::string refusal;        // one line why the file is never unpacked; empty when it is
};

enum class ArchiveOpening { Opened, NotAnArchive, Damaged, OverLimit };

class ArchiveReader {
 public:
  ArchiveReader(std::unique_ptr<ArchiveSource> source, const ArchiveLimits& limits = {});
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;

  // Lists the entries. NotAnArchive when no format knows the bytes;
  // Damaged, with why, when one does but cannot read the first entry;
  // OverLimit, with why, when the archive holds more entries than the
  // limit. Damage after the first entry ends the listing there: what was
  // read stays listed. Paths are one whatever their case, as on DOS: of
  // two files of one path the last in the archive is the one listed, under
  // the first one's spelling.
  ArchiveOpening Open(std::string& why);

  // Every file and directory, parents before what they hold; directories
  // that the archive only implies by its paths are here too.
  const std::vector<ArchiveEntry>& Entries() const { return entries_; }
  // The entry at a path, in any case, or none.
  const ArchiveEntry* Find(const std::string& path) const;
  // The names directly in a directory ("" the root), in any case.
  const std::vector<std::string>* Children(const std::string& directory) const;

  // The unpacked bytes of a file entry. False, with one line why, when the
  // entry is refused or cannot be unpacked (damaged, encrypted, past the
  // limit after all).
  bool Unpack(const ArchiveEntry& entry, std::shared_ptr<const std::string>& bytes, std::string& why);

 private:
  struct Session;

  ArchiveOpening Index(Session& session, std::string& why);
  void AddEntry(ArchiveEntry entry);
  std::unique_ptr<Session> StartSession(std::string& why);
  void Keep(std::size_t header, std::shared_ptr<const std::string> bytes);

  std::unique_ptr<ArchiveSource> source_;
  ArchiveLimits limits_;
  std::vector<ArchiveEntry> entries_;
  // Keyed by the path folded to lower case (ArchiveKey).
  std::map<std::string, std::size_t> byPath_;
  std::map<std::string, std::vector<std::string>> children_;
  std::set<std::string> implied_;  // directories no entry of their own has given yet
  std::unique_ptr<Session> session_;  // positioned after some header, for the next unpack
  std::vector<std::pair<std::size_t, std::shared_ptr<const std::string>>> kept_;  // oldest first
  std::uint64_t keptBytes_ = 0;
};
