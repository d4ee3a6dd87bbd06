#pragma once
// A zip archive read through its central directory alone, without a
// library: for a host that has no archive library but can inflate (the web
// page, through the browser). Its names, limits and damage follow the same
// listing rules as every archive; stored and deflated files are unpacked,
// each found where its header says, and checked against its size and check
// sum.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/drives/pack_reader.h"

class ZipReader final : public PackReader {
 public:
  // Raw deflate data unpacked into `out`, at most `most` bytes and one more
  // to show it would be more; false, with why, when it is damaged.
  using Inflater = std::function<bool(std::string_view packed, std::uint64_t most, std::string& out,
                                      std::string& why)>;

  ZipReader(std::unique_ptr<ArchiveSource> source, Inflater inflate,
            const ArchiveLimits& limits = {});

  ArchiveOpening Open(std::string& why) override;

 protected:
  bool Fetch(const ArchiveEntry& entry, std::string& bytes, std::string& why) override;

 private:
  // Where a file's bytes are and what they must come to, by header number.
  struct Stored {
    std::uint64_t local = 0;  // its local header
    std::uint64_t packed = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
  };

  bool Read(std::uint64_t offset, std::uint64_t count, std::string& bytes);

  std::unique_ptr<ArchiveSource> source_;
  Inflater inflate_;
  std::vector<Stored> stored_;
};
