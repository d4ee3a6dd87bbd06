/*
 * Decodes a PNG through libpng's simplified API into one 0xRRGGBB number a pixel, row by row from
 * the top. ReadPng accepts only files stored as 8-bit RGB, ReadAnyPng has libpng convert the
 * others.
 */
#include "tests/support/png_reader.h"

#include <png.h>

#include <vector>

namespace {

std::optional<ScreenPicture> Read(const std::string& path, bool onlyRgb, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return std::nullopt;
  }
  // Until it is overwritten below, the format is the file's own.
  if (onlyRgb && image.format != PNG_FORMAT_RGB) {
    error = "not 8-bit RGB: format " + std::to_string(image.format);
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  // The size follows from the format, so it is taken after RGB is set.
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    error = image.message;
    return std::nullopt;
  }
  ScreenPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // Red 255, green 128, blue 0 become 0xFF8000.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    picture.pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 |
                             rgb[i + 2]);
  return picture;
}

}  // namespace

std::optional<ScreenPicture> ReadPng(const std::string& path, std::string& error) {
  return Read(path, true, error);
}

std::optional<ScreenPicture> ReadAnyPng(const std::string& path, std::string& error) {
  return Read(path, false, error);
}
