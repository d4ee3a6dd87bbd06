// ReadPcBoard over arbitrary bytes: a picture that holds together.

#include "fuzz/art_reader_fuzz.h"
#include "packview/formats/pcboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzArtReader(ReadPcBoard, data, size);
}
