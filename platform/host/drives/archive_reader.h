#pragma once
// An archive read through libarchive: zip is the format packs come in;
// 7z, RAR, LHA and tar (plain or compressed) are read the same way.
//
// A hostile archive cannot reach outside itself or take unbounded memory
// or time: the listing's rules bound its names and sizes, and where the
// format has to unpack what comes before a file to reach it (a compressed
// stream, a solid archive), what that unpacks is bounded too.

#include <memory>
#include <string>

#include "platform/host/drives/pack_reader.h"

class ArchiveReader final : public PackReader {
 public:
  ArchiveReader(std::unique_ptr<ArchiveSource> source, const ArchiveLimits& limits = {});
  ~ArchiveReader() override;

  // Paths are one whatever their case, as on DOS: of two files of one path
  // the last in the archive is the one listed, under the first one's
  // spelling.
  ArchiveOpening Open(std::string& why) override;

 protected:
  bool Fetch(const ArchiveEntry& entry, std::string& bytes, std::string& why) override;

 private:
  struct Session;

  ArchiveOpening Index(Session& session, std::string& why);
  std::unique_ptr<Session> StartSession(std::string& why);

  std::unique_ptr<ArchiveSource> source_;
  std::unique_ptr<Session> session_;  // positioned after some header, for the next unpack
};
