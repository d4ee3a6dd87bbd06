/*
 * Keeps a drive's files and directories in memory, split between two structures that share node
 * numbers: the tree holds names and nesting, held_ holds stamps and bytes. A path is first
 * resolved to a node by the tree, and the node then indexes held_. Open and Create both end in
 * OpenNode, which gives out a MemoryFile sharing the node's bytes; its callbacks come back here to
 * stamp the node after a write and to pass the contents to the host at the close.
 */
#include "platform/host/drives/memory_drive.h"

#include <tuple>

#include "platform/host/drives/drive_stamps.h"
#include "platform/host/drives/memory_file.h"

namespace {

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

// The tree makes its root by itself, so held_ starts with one entry to match it.
MemoryDrive::MemoryDrive(Written written) : held_(1), written_(std::move(written)) {}

// Grows the tree and held_ together; a node added to the tree in another way would shift every
// later index into held_. A directory gets null bytes.
std::size_t MemoryDrive::Place(std::size_t directory, const std::string& name, bool isDirectory,
                               const DriveStamp& modified) {
  const std::size_t node = tree_.Add(directory, name, isDirectory);
  held_.push_back(Held{modified, isDirectory ? nullptr : std::make_shared<std::string>()});
  return node;
}

void MemoryDrive::Add(const std::string& path, std::span<const std::uint8_t> bytes,
                      const DriveStamp& modified) {
  const auto fields = [](const DriveStamp& s) {
    // Tied in this order, the fields compare as dates do: the year decides first, the second last.
    return std::tie(s.year, s.month, s.day, s.hour, s.minute, s.second);
  };
  if (fields(modified) > fields(held_[NameTree::Root].modified))
    held_[NameTree::Root].modified = modified;
  std::size_t directory = NameTree::Root;
  std::size_t start = 0;
  // Takes the parts that end in a slash: for "A/B/X.TXT" it finds or makes A, then B inside it,
  // and leaves X.TXT for the code below.
  for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
    const std::string part = path.substr(start, slash - start);
    const std::size_t found = tree_.Child(directory, part);
    directory = found != NameTree::None ? found : Place(directory, part, true, modified);
    if (!tree_.IsDirectory(directory)) return;  // a file holds the name
  }
  std::size_t node = tree_.Child(directory, LastPart(path));
  if (node == NameTree::None) node = Place(directory, LastPart(path), false, modified);
  // A directory has no bytes to assign to, so this test must come first.
  if (tree_.IsDirectory(node)) return;
  held_[node].modified = modified;
  held_[node].bytes->assign(bytes.begin(), bytes.end());
}

DriveFault MemoryDrive::Directory(const std::string& path, std::size_t& directory) const {
  const std::size_t slash = path.rfind('/');
  // "A/X.TXT" looks up "A"; "X.TXT", without a slash, goes in the root.
  directory = slash == std::string::npos ? NameTree::Root : tree_.Find(path.substr(0, slash));
  return directory != NameTree::None && tree_.IsDirectory(directory) ? DriveFault::None
                                                                     : DriveFault::NoDirectory;
}

bool MemoryDrive::List(const std::string& directory, std::vector<std::string>& names) {
  const std::size_t node = tree_.Find(directory);
  if (node == NameTree::None || !tree_.IsDirectory(node)) return false;
  names = tree_.Names(node);
  return true;
}

bool MemoryDrive::Exists(const std::string& path) { return tree_.Find(path) != NameTree::None; }

bool MemoryDrive::Describe(const std::string& path, DriveEntry& entry) {
  const std::size_t node = tree_.Find(path);
  if (node == NameTree::None) return false;
  const Held& held = held_[node];
  entry = DriveEntry{tree_.IsDirectory(node), false, held.bytes ? held.bytes->size() : 0,
                     held.modified};
  return true;
}

// The callbacks hold the node's number rather than a reference into held_, whose entries may move
// when files are added. They also hold the drive itself, which must therefore outlive its writable
// files.
DriveFault MemoryDrive::OpenNode(std::size_t node, DriveAccess access,
                                 std::unique_ptr<DriveFile>& file) {
  if (tree_.IsDirectory(node)) return DriveFault::Denied;
  const std::shared_ptr<std::string>& bytes = held_[node].bytes;
  if (access == DriveAccess::Read) {
    file = std::make_unique<MemoryFile>(std::shared_ptr<const std::string>(bytes));
    return DriveFault::None;
  }
  // Handed on at each close after writing, and only then (docs/quirks.md).
  file = std::make_unique<MemoryFile>(
      bytes, [this, node] { held_[node].modified = StampNow(); },
      [this, node] {
        if (written_) written_(tree_.Path(node), *held_[node].bytes);
      });
  return DriveFault::None;
}

DriveFault MemoryDrive::Open(const std::string& path, DriveAccess access,
                             std::unique_ptr<DriveFile>& file) {
  std::size_t directory;
  if (const DriveFault fault = Directory(path, directory); fault != DriveFault::None) return fault;
  const std::size_t node = tree_.Child(directory, LastPart(path));
  if (node == NameTree::None) return DriveFault::NotFound;
  return OpenNode(node, access, file);
}

DriveFault MemoryDrive::Create(const std::string& path, std::unique_ptr<DriveFile>& file) {
  // The empty path names the root; let through, it would place a file with an empty name there.
  if (path.empty()) return DriveFault::Denied;
  std::size_t directory;
  if (const DriveFault fault = Directory(path, directory); fault != DriveFault::None) return fault;
  std::size_t node = tree_.Child(directory, LastPart(path));
  if (node == NameTree::None) node = Place(directory, LastPart(path), false, StampNow());
  if (tree_.IsDirectory(node)) return DriveFault::Denied;
  // Emptied in place, as a disk file is: its open files see it emptied.
  held_[node].bytes->clear();
  held_[node].modified = StampNow();
  return OpenNode(node, DriveAccess::ReadWrite, file);
}
