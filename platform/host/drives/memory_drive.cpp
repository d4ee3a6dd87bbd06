#include "platform/host/drives/memory_drive.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <tuple>

namespace {

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

class MemoryFile final : public DriveFile {
 public:
  MemoryFile(std::string path, MemoryDrive::Node& node, bool writable,
             const MemoryDrive::Written& written)
      : path_(std::move(path)), node_(node), bytes_(node.bytes), writable_(writable), written_(written) {}

  DriveFault ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
                    std::uint32_t& got) override {
    const std::uint64_t size = bytes_->size();
    got = offset >= size ? 0 : static_cast<std::uint32_t>(std::min<std::uint64_t>(count, size - offset));
    if (got) std::memcpy(buffer, bytes_->data() + offset, got);
    return DriveFault::None;
  }

  // Writing past the end fills the gap with zeros, as a disk file's holes read.
  DriveFault WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t count) override {
    if (!writable_) return DriveFault::Denied;
    if (offset + count > bytes_->max_size()) return DriveFault::WriteFailed;
    if (offset + count > bytes_->size()) bytes_->resize(offset + count);
    if (count) std::memcpy(bytes_->data() + offset, buffer, count);
    changed_ = true;
    node_.modified = StampNow();
    return DriveFault::None;
  }

  DriveFault Size(std::uint64_t& size) override {
    size = bytes_->size();
    return DriveFault::None;
  }

  // Handed on at each close after writing, and only then (docs/quirks.md).
  DriveFault Close() override {
    if (changed_ && written_) written_(path_, *bytes_);
    return DriveFault::None;
  }

 private:
  std::string path_;
  MemoryDrive::Node& node_;  // nodes are never removed while the drive lives
  std::shared_ptr<MemoryDrive::Bytes> bytes_;
  bool writable_;
  const MemoryDrive::Written& written_;
  bool changed_ = false;
};

}  // namespace

DriveStamp StampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

MemoryDrive::MemoryDrive(Written written) : written_(std::move(written)) {}

void MemoryDrive::Add(const std::string& path, std::span<const std::uint8_t> bytes,
                      const DriveStamp& modified, std::optional<std::uint64_t> listedSize) {
  const auto fields = [](const DriveStamp& s) { return std::tie(s.year, s.month, s.day, s.hour, s.minute, s.second); };
  if (fields(modified) > fields(rootModified_)) rootModified_ = modified;
  for (std::string dir = ParentOf(path); !dir.empty(); dir = ParentOf(dir))
    nodes_.try_emplace(dir, Node{true, modified, nullptr, std::nullopt});
  nodes_[path] = Node{false, modified, std::make_shared<Bytes>(bytes.begin(), bytes.end()), listedSize};
}

DriveFault MemoryDrive::Parent(const std::string& path) const {
  const std::string parent = ParentOf(path);
  if (parent.empty()) return DriveFault::None;
  const auto it = nodes_.find(parent);
  return it != nodes_.end() && it->second.directory ? DriveFault::None : DriveFault::NoDirectory;
}

bool MemoryDrive::List(const std::string& directory, std::vector<std::string>& names) {
  if (!directory.empty()) {
    const auto it = nodes_.find(directory);
    if (it == nodes_.end() || !it->second.directory) return false;
  }
  const std::string prefix = directory.empty() ? "" : directory + "/";
  names.clear();
  for (auto it = nodes_.lower_bound(prefix); it != nodes_.end() && it->first.starts_with(prefix); ++it)
    if (it->first.find('/', prefix.size()) == std::string::npos) names.push_back(it->first.substr(prefix.size()));
  return true;
}

bool MemoryDrive::Exists(const std::string& path) { return path.empty() || nodes_.contains(path); }

bool MemoryDrive::Describe(const std::string& path, DriveEntry& entry) {
  if (path.empty()) {
    entry = DriveEntry{true, false, 0, rootModified_};
    return true;
  }
  const auto it = nodes_.find(path);
  if (it == nodes_.end()) return false;
  const Node& node = it->second;
  const std::uint64_t size = node.directory ? 0 : node.listedSize.value_or(node.bytes->size());
  entry = DriveEntry{node.directory, false, size, node.modified};
  return true;
}

DriveFault MemoryDrive::OpenNode(const std::string& path, Node& node, DriveAccess access,
                                 std::unique_ptr<DriveFile>& file) {
  if (node.directory) return DriveFault::Denied;
  if (access != DriveAccess::Read) node.listedSize.reset();  // written, it is what it holds
  file = std::make_unique<MemoryFile>(path, node, access != DriveAccess::Read, written_);
  return DriveFault::None;
}

DriveFault MemoryDrive::Open(const std::string& path, DriveAccess access,
                             std::unique_ptr<DriveFile>& file) {
  if (const DriveFault fault = Parent(path); fault != DriveFault::None) return fault;
  const auto it = nodes_.find(path);
  if (it == nodes_.end()) return DriveFault::NotFound;
  return OpenNode(path, it->second, access, file);
}

DriveFault MemoryDrive::Create(const std::string& path, std::unique_ptr<DriveFile>& file) {
  if (const DriveFault fault = Parent(path); fault != DriveFault::None) return fault;
  if (path.empty()) return DriveFault::Denied;
  Node& node = nodes_[path];
  if (node.directory) return DriveFault::Denied;
  // Emptied in place, as a disk file is: its open files see it emptied.
  if (node.bytes)
    node.bytes->clear();
  else
    node.bytes = std::make_shared<Bytes>();
  node.modified = StampNow();
  return OpenNode(path, node, DriveAccess::ReadWrite, file);
}
