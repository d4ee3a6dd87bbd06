// ReadAvatar over arbitrary bytes: a picture that holds together.

#include "fuzz/art_reader_fuzz.h"
#include "packview/formats/avatar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzArtReader(ReadAvatar, data, size);
}
