// The archive readers over arbitrary bytes, the library's and the zip
// reader that needs none: whatever they are, opening lists only safe paths
// inside the archive, every file unpacks within its limit or gives one
// printable line why not, and nothing faults.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/host/drives/archive_reader.h"
#include "platform/host/drives/zip_reader.h"

namespace {

class BytesSource final : public ArchiveSource {
 public:
  BytesSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
              std::uint32_t& got) override {
    got = offset >= size_
              ? 0
              : static_cast<std::uint32_t>(std::min<std::uint64_t>(count, size_ - offset));
    if (got) std::memcpy(buffer, data_ + offset, got);
    return true;
  }
  std::uint64_t Size() override { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "archive_fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

bool SafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  for (std::size_t start = 0; start <= path.size();) {
    // The last part has no slash after it, so npos is cut to the path's length; start then becomes
    // size + 1 and ends the loop. "a//b" fails on its empty middle part.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return std::none_of(path.begin(), path.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\';
  });
}

// Accepts 1 to 79 characters of printable ASCII, so a line break fails too.
bool OneLine(const std::string& text) {
  return !text.empty() && text.size() < 80 && std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
}

void Check(PackReader& reader, const ArchiveLimits& limits) {
  std::string why;
  if (reader.Open(why) != ArchiveOpening::Opened) return;
  for (const ArchiveEntry& entry : reader.Entries()) {
    const std::string path = reader.Listing().PathOf(entry);
    if (!SafePath(path)) Fail("unsafe path", path);
    if (path.size() > limits.pathBytes) Fail("a path too long", path);
    if (reader.Find(path) != &entry) Fail("not found again", path);
    if (entry.directory && !reader.Children(path)) Fail("a directory without children", path);
    if (entry.directory) continue;
    std::shared_ptr<const std::string> bytes;
    std::string refusal;
    if (reader.Unpack(entry, bytes, refusal)) {
      if (bytes->size() > limits.entryBytes) Fail("over the limit", path);
    } else if (!OneLine(refusal)) {
      Fail("not one line", refusal);
    }
  }
}

// Deflated data are left to the browser on the page; here they do not
// inflate, so that the zip reader's own parsing is what runs.
bool NoInflate(std::string_view, std::uint64_t, std::string&, std::string& why) {
  why = "not inflated here.";
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ArchiveLimits limits;
  limits.entries = 64;
  limits.entryBytes = 1 << 16;
  limits.totalBytes = 1 << 18;
  limits.keptBytes = 1 << 17;
  limits.pathBytes = 256;
  limits.pathLevels = 8;
  limits.passBytes = 1 << 18;
  ArchiveReader reader(std::make_unique<BytesSource>(data, size), limits);
  Check(reader, limits);
  ZipReader zip(std::make_unique<BytesSource>(data, size), NoInflate, limits);
  Check(zip, limits);
  return 0;
}
