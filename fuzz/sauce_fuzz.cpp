// ReadSauce over arbitrary file contents, against a plain reading of the same
// bytes: the result, the record and the comment block must all agree.

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "packview/sauce/sauce.h"
#include "platform/dos/dos_services.h"
#include "platform/seam/drive.h"
#include "platform/host/drives/directory_drive.h"

namespace {

std::string Dir;

void Fail(const char* what) {
  std::fprintf(stderr, "sauce_fuzz: %s\n", what);
  std::abort();
}

// The comment block as the bytes lay it out: Comments lines and "COMNT"
// before the record, up to 645 bytes of it, when the file holds them all.
std::string ExpectedBlock(const std::uint8_t* data, std::size_t size) {
  std::string block(SauceCommentBlockSize, '\0');
  const std::size_t comments = data[size - 128 + 104];
  const std::size_t n = comments * 64 + 5 + 128;
  if (comments != 0 && n <= size)
    std::copy_n(data + size - n, std::min(n, SauceCommentBlockSize), block.begin());
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/krv-sauce-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) Fail("no temporary directory");
  Dir = pattern;
  std::filesystem::current_path(Dir);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Dir, ignored);
  });
  static DirectoryDrive drive;
  UseDrive(drive);
  StartDos();
  StartSauce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Dir + "/ART.KRV", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const bool found = ReadSauce("ART.KRV");
  const bool expected = size >= 128 && std::memcmp(data + size - 128, "SAUCE", 5) == 0;
  if (found != expected) Fail("result");

  const std::string record(SauceRecord.begin(), SauceRecord.end());
  const std::string block(SauceCommentBlock.begin(), SauceCommentBlock.end());
  const std::string zeros(SauceCommentBlockSize, '\0');
  if (size < 128) {
    if (record != zeros.substr(0, 128) || block != zeros) Fail("buffers of a short file");
    return 0;
  }
  if (record != std::string(reinterpret_cast<const char*>(data) + size - 128, 128)) Fail("record");
  if (block != (found ? ExpectedBlock(data, size) : zeros)) Fail("comment block");
  return 0;
}
