/*
 * Supplies what readers of different archive kinds share: a source over bytes in memory, and
 * unpacking with a cache. Unpack answers from the refusal or the cache when it can, and otherwise
 * has the derived reader's Fetch do the work and keeps the result.
 */
#include "platform/host/drives/pack_reader.h"

#include <algorithm>
#include <cstring>

namespace {

class BytesSource final : public ArchiveSource {
 public:
  explicit BytesSource(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
              std::uint32_t& got) override {
    const std::uint64_t size = bytes_->size();
    got = offset >= size
              ? 0
              : static_cast<std::uint32_t>(std::min<std::uint64_t>(count, size - offset));
    if (got) std::memcpy(buffer, bytes_->data() + offset, got);
    return true;
  }
  std::uint64_t Size() override { return bytes_->size(); }

 private:
  std::shared_ptr<const std::string> bytes_;
};

}  // namespace

std::unique_ptr<ArchiveSource> MemorySource(std::shared_ptr<const std::string> bytes) {
  return std::make_unique<BytesSource>(std::move(bytes));
}

PackReader::PackReader(const ArchiveLimits& limits) : listing_(limits) {}

std::optional<std::vector<std::string>> PackReader::Children(const std::string& directory) const {
  std::vector<std::string> names;
  if (!listing_.Children(directory, names)) return std::nullopt;
  return names;
}

bool PackReader::Unpack(const ArchiveEntry& entry, std::shared_ptr<const std::string>& bytes,
                        std::string& why) {
  if (!entry.refusal.empty()) {
    why = entry.refusal;
    return false;
  }
  // A hit does not move the entry, so the cache drops files by when they were unpacked, not by
  // last use.
  for (const auto& [header, kept] : kept_) {
    if (header == entry.header) {
      bytes = kept;
      return true;
    }
  }
  auto unpacked = std::make_shared<std::string>();
  if (!Fetch(entry, *unpacked, why)) return false;
  bytes = unpacked;
  Keep(entry.header, std::move(unpacked));
  return true;
}

// Adds first and trims after: with a limit of 100, keeping 40 on top of 60 and 30 makes 130, and
// dropping the 60 leaves 70. A file larger than the limit empties the cache, itself included, but
// the caller's own pointer keeps its bytes alive.
void PackReader::Keep(std::size_t header, std::shared_ptr<const std::string> bytes) {
  keptBytes_ += bytes->size();
  kept_.emplace_back(header, std::move(bytes));
  while (keptBytes_ > listing_.Limits().keptBytes && !kept_.empty()) {
    keptBytes_ -= kept_.front().second->size();
    kept_.erase(kept_.begin());
  }
}
