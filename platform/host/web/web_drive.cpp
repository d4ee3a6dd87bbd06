#include "platform/host/web/web_drive.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/host/drives/archive_drive.h"
#include "platform/host/drives/memory_drive.h"
#include "platform/host/drives/zip_reader.h"
#include "platform/host/web/built_in_files.h"
#include "platform/host/web/web_front_end.h"

namespace {

// The pack's bytes as the page fetched them (web_page.js): their number,
// or -1 when the page was given none.
EM_JS(double, PagePackSize, (), { return Module.krv.packBytes ? Module.krv.packBytes.byteLength : -1; });

// Copies the pack's bytes and lets the page's copy go.
EM_JS(void, PagePackBytes, (char* to), {
  HEAPU8.set(new Uint8Array(Module.krv.packBytes), to);
  Module.krv.packBytes = null;
});

EM_JS(void, PageRefusePack, (const char* why), { Module.krv.refuse(UTF8ToString(why)); });

// Raw deflate data inflated by the browser, up to `most` bytes and one
// more: the number of bytes, or -1 when they do not inflate.
EM_ASYNC_JS(double, PageInflate, (const char* packed, double packedSize, char* out, double most), {
  try {
    const bytes = await Module.krv.inflate(HEAPU8.slice(packed, packed + packedSize), most);
    HEAPU8.set(bytes, out);
    return bytes.length;
  } catch (error) {
    return -1;
  }
});

bool Inflate(std::string_view packed, std::uint64_t most, std::string& out, std::string& why) {
  out.resize(most + 1);
  const double got = PageInflate(packed.data(), static_cast<double>(packed.size()), out.data(),
                                 static_cast<double>(most));
  if (got < 0) {
    why = "it does not inflate.";
    return false;
  }
  out.resize(static_cast<std::size_t>(got));
  return true;
}

struct Drives {
  MemoryDrive memory{HandToBrowser};
  std::unique_ptr<ArchiveDrive> pack;
  bool refused = false;
};

// The pack's files as the native viewer lists an archive, under the same
// rules, names and limits (docs/quirks.md); or the files built in.
std::unique_ptr<Drives> Fill() {
  auto drives = std::make_unique<Drives>();
  const double size = PagePackSize();
  if (size < 0) {
    for (const BuiltInFile& file : BuiltInDriveFiles())
      drives->memory.Add(file.path, file.bytes, file.modified);
    return drives;
  }
  auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(size), '\0');
  PagePackBytes(bytes->data());
  auto reader = std::make_unique<ZipReader>(MemorySource(std::move(bytes)), Inflate);
  std::string why;
  switch (reader->Open(why)) {
    case ArchiveOpening::Opened:
      drives->pack = std::make_unique<ArchiveDrive>(std::move(reader));
      return drives;
    case ArchiveOpening::NotAnArchive:
      why = "it is not a zip archive";
      break;
    case ArchiveOpening::Damaged:
      break;
    case ArchiveOpening::OverLimit:
      why = "it holds " + why;
      break;
  }
  PageRefusePack(why.c_str());
  drives->refused = true;
  return drives;
}

Drives& PageDrives() {
  static const std::unique_ptr<Drives> drives = Fill();
  return *drives;
}

}  // namespace

Drive& PageDrive() {
  Drives& drives = PageDrives();
  if (drives.pack) return *drives.pack;
  return drives.memory;
}

bool PagePackRefused() { return PageDrives().refused; }
