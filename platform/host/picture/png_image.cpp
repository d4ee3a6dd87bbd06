/*
 * Packs the screen picture into RGB bytes, encodes them in memory with libpng's simplified
 * interface and hands the result to WriteFileWhole, so that a failed encoding returns before the
 * path is touched.
 */
#include "platform/host/picture/png_image.h"

#include <png.h>

#include <vector>

#include "platform/host/shared/file_write.h"

bool WritePng(const ScreenPicture& picture, const std::string& path, std::string& problem) {
  std::vector<png_byte> rgb;
  rgb.reserve(picture.pixels.size() * 3);
  for (const std::uint32_t pixel : picture.pixels) {
    // The top byte is dropped: 0x00AA5500 gives AA, 55, 00.
    rgb.push_back(static_cast<png_byte>(pixel >> 16));
    rgb.push_back(static_cast<png_byte>(pixel >> 8));
    rgb.push_back(static_cast<png_byte>(pixel));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // Room for the picture however badly it compresses, so that it is
  // compressed once.
  std::vector<png_byte> encoded(PNG_IMAGE_PNG_SIZE_MAX(image));
  // Goes in as the room there is and comes back as the bytes used, so the spare end is not
  // written.
  png_alloc_size_t size = encoded.size();
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
    problem = image.message;
    png_image_free(&image);
    return false;
  }
  return WriteFileWhole(path, {reinterpret_cast<const char*>(encoded.data()), size}, problem);
}
