#pragma once
// Drive C: held in memory, for a host without a disk of its own (the web
// page): the files it starts with, and those the program writes, kept for
// the run. A file written through the drive is handed to the host when the
// program closes it.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/host/drives/name_tree.h"
#include "platform/seam/drive.h"

class MemoryDrive final : public Drive {
 public:
  // What the program wrote into a file, when it closes it.
  using Written = std::function<void(const std::string& path, const std::string& bytes)>;

  explicit MemoryDrive(Written written = {});

  // Puts a file in place, with the directories on its way, which take its
  // stamp when it makes them; the root bears the newest stamp added.
  void Add(const std::string& path, std::span<const std::uint8_t> bytes,
           const DriveStamp& modified);

  bool List(const std::string& directory, std::vector<std::string>& names) override;
  bool Exists(const std::string& path) override;
  bool Describe(const std::string& path, DriveEntry& entry) override;
  DriveFault Open(const std::string& path, DriveAccess access,
                  std::unique_ptr<DriveFile>& file) override;
  DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) override;

 private:
  struct Held {
    DriveStamp modified;
    std::shared_ptr<std::string> bytes;  // a file's; shared with its open files
  };

  // The directory a path's last part goes in, or the fault when it is
  // missing or is not one.
  DriveFault Directory(const std::string& path, std::size_t& directory) const;
  std::size_t Place(std::size_t directory, const std::string& name, bool isDirectory,
                    const DriveStamp& modified);
  DriveFault OpenNode(std::size_t node, DriveAccess access, std::unique_ptr<DriveFile>& file);

  NameTree tree_;
  std::vector<Held> held_;  // by the tree's node number; the root's stamp first
  Written written_;
};
