/*
 * Hands a file to the reader of its format, passing the bytes, record and picture straight
 * through. What went wrong, if anything, is left by the readers in the picture and not returned.
 */
#include "packview/formats/read_art.h"

#include "packview/formats/artworx.h"
#include "packview/formats/avatar.h"
#include "packview/formats/binary_text.h"
#include "packview/formats/ice_draw.h"
#include "packview/formats/pcboard.h"
#include "packview/formats/tundra.h"
#include "packview/formats/xbin.h"

void ReadArt(ArtFormat format, std::span<const std::uint8_t> file, const SauceInfo* sauce,
             ArtPicture& picture) {
  switch (format) {
    case ArtFormat::PcBoard:
      ReadPcBoard(file, sauce, picture);
      break;
    case ArtFormat::Avatar:
      ReadAvatar(file, sauce, picture);
      break;
    case ArtFormat::BinaryText:
      ReadBinaryText(file, sauce, picture);
      break;
    case ArtFormat::XBin:
      ReadXBin(file, sauce, picture);
      break;
    case ArtFormat::Artworx:
      ReadArtworx(file, sauce, picture);
      break;
    case ArtFormat::IceDraw:
      ReadIceDraw(file, sauce, picture);
      break;
    case ArtFormat::Tundra:
      ReadTundra(file, sauce, picture);
      break;
    // These start an empty picture so that nothing from an earlier file remains. The switch has no
    // default: a format without a case here would leave the picture untouched.
    case ArtFormat::Character:
    case ArtFormat::NotArt:
      StartPicture(picture, 0);
      break;
  }
}
