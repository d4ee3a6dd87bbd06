#pragma once
// An open file whose bytes are in memory, shared with whatever holds them:
// a file unpacked from an archive (or the line that stands in its place),
// read only, or a file of the drive in memory, which a write changes in
// place for every open file of it.

#include <functional>
#include <memory>
#include <string>

#include "platform/seam/drive.h"

class MemoryFile final : public DriveFile {
 public:
  // Read only: a write is denied.
  explicit MemoryFile(std::shared_ptr<const std::string> bytes);
  // Writable: `wrote` is called after each write, `closedAfterWriting` at
  // the close when something was written.
  MemoryFile(std::shared_ptr<std::string> bytes, std::function<void()> wrote,
             std::function<void()> closedAfterWriting);

  DriveFault ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
                    std::uint32_t& got) override;
  // Writing past the end fills the gap with zeros, as a disk file's holes read.
  DriveFault WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t count) override;
  DriveFault Size(std::uint64_t& size) override;
  DriveFault Close() override;

 private:
  std::shared_ptr<const std::string> bytes_;
  std::shared_ptr<std::string> writable_;  // the same bytes, when they may be written
  std::function<void()> wrote_;
  std::function<void()> closedAfterWriting_;
  bool changed_ = false;
};
