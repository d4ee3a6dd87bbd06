#include "platform/host/web/web_drive.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/web/built_in_files.h"
#include "platform/host/web/web_front_end.h"

namespace {

// The pack the page unpacked (web_page.js, web_zip.js): the number of its
// files, or -1 when the page was given none.
EM_JS(int, PagePackFiles, (), { return Module.krv.pack ? Module.krv.pack.length : -1; });

// File i's path (UTF-8) and its stamp (year, month, day, hour, minute,
// second); returns its size.
EM_JS(int, PagePackFile, (int i, char* path, int pathSize, int* stamp), {
  const file = Module.krv.pack[i];
  stringToUTF8(file.path, path, pathSize);
  for (let k = 0; k < 6; ++k) HEAP32[(stamp >> 2) + k] = file.stamp[k];
  return file.bytes.length;
});

// The size file i has in its archive when it was not unpacked (its bytes
// being the line that says why), or -1.
EM_JS(double, PagePackListedSize, (int i), {
  const file = Module.krv.pack[i];
  return file.refused ? file.size : -1;
});

// Copies file i's bytes and lets the page's copy go.
EM_JS(void, PagePackBytes, (int i, std::uint8_t* to), {
  HEAPU8.set(Module.krv.pack[i].bytes, to);
  Module.krv.pack[i].bytes = null;
});

// The pack's files as web_zip.js took them from the archive, a file it
// would not unpack listed with its size and holding the line that says why
// (docs/quirks.md).
bool Fill(MemoryDrive& drive) {
  const int files = PagePackFiles();
  if (files < 0) {
    for (const BuiltInFile& file : BuiltInDriveFiles()) drive.Add(file.path, file.bytes, file.modified);
    return true;
  }
  for (int i = 0; i < files; ++i) {
    std::vector<char> path(4096);
    int stamp[6];
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(PagePackFile(i, path.data(), 4096, stamp)));
    PagePackBytes(i, bytes.data());
    const double listed = PagePackListedSize(i);
    drive.Add(path.data(), bytes, {stamp[0], stamp[1], stamp[2], stamp[3], stamp[4], stamp[5]},
              listed < 0 ? std::nullopt : std::optional<std::uint64_t>(static_cast<std::uint64_t>(listed)));
  }
  return true;
}

}  // namespace

MemoryDrive& PageDrive() {
  static MemoryDrive drive(HandToBrowser);
  static const bool filled = Fill(drive);
  (void)filled;
  return drive;
}
