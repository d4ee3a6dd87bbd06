#pragma once
// Drive C: held in memory, for a host without a disk of its own (the web
// page): the files it starts with, and those the program writes, kept for
// the run. A file written through the drive is handed to the host when the
// program closes it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/seam/drive.h"

class MemoryDrive final : public Drive {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // What the program wrote into a file, when it closes it.
  using Written = std::function<void(const std::string& path, const Bytes& bytes)>;

  explicit MemoryDrive(Written written = {});

  // Puts a file in place, with the directories on its way, which take its
  // stamp when it makes them; the root bears the newest stamp added. With
  // `listedSize`, the file is described as that size whatever its bytes: a
  // file of an archive that is never unpacked keeps its own size in the
  // listing, its bytes being the line that says why.
  void Add(const std::string& path, std::span<const std::uint8_t> bytes, const DriveStamp& modified,
           std::optional<std::uint64_t> listedSize = std::nullopt);

  bool List(const std::string& directory, std::vector<std::string>& names) override;
  bool Exists(const std::string& path) override;
  bool Describe(const std::string& path, DriveEntry& entry) override;
  DriveFault Open(const std::string& path, DriveAccess access, std::unique_ptr<DriveFile>& file) override;
  DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) override;

  struct Node {
    bool directory = false;
    DriveStamp modified;
    std::shared_ptr<Bytes> bytes;  // a file's; shared with its open files
    std::optional<std::uint64_t> listedSize;  // the size described instead of the bytes'
  };

 private:
  // The fault of a path whose directory is missing or is not one; None
  // when it is there.
  DriveFault Parent(const std::string& path) const;
  DriveFault OpenNode(const std::string& path, Node& node, DriveAccess access,
                      std::unique_ptr<DriveFile>& file);

  std::map<std::string, Node> nodes_;  // by path; the root is not among them
  DriveStamp rootModified_;
  Written written_;
};

// The local time now, as the drive stamps what is written.
DriveStamp StampNow();
