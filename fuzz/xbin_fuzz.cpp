// ReadXBin over arbitrary bytes: a picture that holds together.

#include "fuzz/art_reader_fuzz.h"
#include "packview/formats/xbin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzArtReader(ReadXBin, data, size);
}
