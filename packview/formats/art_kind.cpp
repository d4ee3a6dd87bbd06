// What a file is. A record that names a format is taken at its word, but
// for the plain ASCII it names by default, which some editors write on
// files of every kind (docs/quirks.md); then the marks formats put at their
// start; then the extension; then whether the bytes read as text.

#include "packview/formats/art_kind.h"

#include <algorithm>
#include <array>

namespace {

using Kind = ArtKind;

struct Mark {
  std::size_t offset;
  std::string_view bytes;
  ArtFormat format;
  const char* description;
};

// Marks at a file's start, the art formats' and the commonest others'.
constexpr std::array Marks{
    Mark{0, std::string_view("XBIN\x1A", 5), ArtFormat::XBin, "XBin"},
    Mark{0, std::string_view("\x18TUNDRA24", 9), ArtFormat::Tundra, "Tundra Draw"},
    Mark{0,
         std::string_view("\x04"
                          "1.",
                          3),
         ArtFormat::IceDraw, "iCE Draw"},
    Mark{0, "\x89PNG", ArtFormat::NotArt, "PNG picture"},
    Mark{0, "GIF8", ArtFormat::NotArt, "GIF picture"},
    Mark{0, "\xFF\xD8\xFF", ArtFormat::NotArt, "JPEG picture"},
    Mark{0, "PK\x03\x04", ArtFormat::NotArt, "ZIP archive"},
    Mark{0, "Rar!\x1A\x07", ArtFormat::NotArt, "RAR archive"},
    Mark{0, "\x60\xEA", ArtFormat::NotArt, "ARJ archive"},
    Mark{2, "-lh", ArtFormat::NotArt, "LHA archive"},
    Mark{2, "-lz", ArtFormat::NotArt, "LHA archive"},
    Mark{0, "7z\xBC\xAF\x27\x1C", ArtFormat::NotArt, "7-Zip archive"},
    Mark{0, "\x1F\x8B", ArtFormat::NotArt, "gzip archive"},
    Mark{0, "MZ", ArtFormat::NotArt, "DOS program"},
    Mark{0,
         "\x7F"
         "ELF",
         ArtFormat::NotArt, "program"},
    Mark{0, "%PDF", ArtFormat::NotArt, "PDF document"},
    Mark{0, "RIFF", ArtFormat::NotArt, "RIFF sound or video"},
    Mark{0, "MThd", ArtFormat::NotArt, "MIDI music"},
    Mark{0, "ID3", ArtFormat::NotArt, "MP3 sound"},
    Mark{0, "FORM", ArtFormat::NotArt, "IFF picture or sound"},
};

struct Extension {
  std::string_view name;  // upper case, without the dot
  ArtFormat format;
  const char* description;
};

constexpr std::array Extensions{
    Extension{"BIN", ArtFormat::BinaryText, "binary text"},
    Extension{"XB", ArtFormat::XBin, "XBin"},
    Extension{"ADF", ArtFormat::Artworx, "Artworx"},
    Extension{"IDF", ArtFormat::IceDraw, "iCE Draw"},
    Extension{"TND", ArtFormat::Tundra, "Tundra Draw"},
    Extension{"PCB", ArtFormat::PcBoard, "PCBoard"},
    Extension{"AVT", ArtFormat::Avatar, "Avatar"},
    Extension{"EXE", ArtFormat::NotArt, "DOS program"},
    Extension{"COM", ArtFormat::NotArt, "DOS program"},
    Extension{"PCX", ArtFormat::NotArt, "PCX picture"},
    Extension{"BMP", ArtFormat::NotArt, "BMP picture"},
    Extension{"LBM", ArtFormat::NotArt, "LBM picture"},
    Extension{"TGA", ArtFormat::NotArt, "TGA picture"},
    Extension{"RIP", ArtFormat::NotArt, "RIPscrip graphics"},
};

// FileType names of the record's DataTypes that are not art.
constexpr std::array<const char*, 14> Bitmaps{"GIF", "PCX", "LBM", "TGA", "FLI",  "FLC",  "BMP",
                                              "GL",  "DL",  "WPG", "PNG", "JPEG", "MPEG", "AVI"};
constexpr std::array<const char*, 10> Archives{"ZIP", "ARJ", "LZH", "ARC", "TAR",
                                               "ZOO", "RAR", "UC2", "PAK", "SQZ"};

std::string Named(const auto& names, std::uint8_t type, const char* what) {
  return type < names.size() ? std::string(names[type]) + " " + what : what;
}

// What the record says, when it says a format: false for none, or for the
// plain ASCII character art that stands for none.
bool FromSauce(const SauceInfo& sauce, Kind& kind) {
  switch (sauce.dataType) {
    case SauceCharacter:
      switch (sauce.fileType) {
        case 1:
          kind = {ArtFormat::Character, "ANSI"};
          return true;
        case 2:
          kind = {ArtFormat::Character, "ANSiMation"};
          return true;
        case 3:
          kind = {ArtFormat::NotArt, "RIPscrip graphics"};
          return true;
        case 4:
          kind = {ArtFormat::PcBoard, "PCBoard"};
          return true;
        case 5:
          kind = {ArtFormat::Avatar, "Avatar"};
          return true;
        case 6:
          kind = {ArtFormat::Character, "HTML text"};
          return true;
        case 7:
          kind = {ArtFormat::Character, "source text"};
          return true;
        case 8:
          kind = {ArtFormat::Tundra, "Tundra Draw"};
          return true;
        default:
          return false;
      }
    case SauceBitmap:
      kind = {ArtFormat::NotArt, Named(Bitmaps, sauce.fileType, "picture")};
      return true;
    case SauceVector:
      kind = {ArtFormat::NotArt, "vector drawing"};
      return true;
    case SauceAudio:
      kind = {ArtFormat::NotArt, "sound"};
      return true;
    case SauceBinaryText:
      kind = {ArtFormat::BinaryText, "binary text"};
      return true;
    case SauceXBin:
      kind = {ArtFormat::XBin, "XBin"};
      return true;
    case SauceArchive:
      kind = {ArtFormat::NotArt, Named(Archives, sauce.fileType, "archive")};
      return true;
    case SauceExecutable:
      kind = {ArtFormat::NotArt, "program"};
      return true;
    default:
      return false;
  }
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool FromMark(std::string_view head, Kind& kind) {
  for (const Mark& mark : Marks) {
    if (head.size() >= mark.offset + mark.bytes.size() &&
        head.substr(mark.offset, mark.bytes.size()) == mark.bytes) {
      kind = {mark.format, mark.description};
      return true;
    }
  }
  return false;
}

std::string ExtensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.find_first_of("/\\", dot) != std::string_view::npos)
    return {};
  std::string extension(name.substr(dot + 1));
  for (char& c : extension)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return extension;
}

bool FromExtension(std::string_view name, Kind& kind) {
  const std::string extension = ExtensionOf(name);
  for (const Extension& known : Extensions) {
    if (known.name == extension) {
      kind = {known.format, known.description};
      return true;
    }
  }
  return false;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool HasPcBoardCode(std::string_view head) {
  for (std::size_t at = head.find("@X"); at != std::string_view::npos; at = head.find("@X", at + 1))
    if (at + 3 < head.size() && IsHex(head[at + 2]) && IsHex(head[at + 3])) return true;
  return false;
}

// Text, as art is: art draws with every byte, zero bytes among them for
// blanks, so only bytes without an escape sequence and a quarter or more
// of them zero are taken for data.
bool ReadsAsText(std::string_view head) {
  if (head.empty() || head.find("\x1B[") != std::string_view::npos) return true;
  return static_cast<std::size_t>(std::count(head.begin(), head.end(), '\0')) * 4 < head.size();
}

}  // namespace

ArtKind IdentifyArt(std::string_view name, std::span<const std::uint8_t> head,
                    const SauceInfo* sauce) {
  Kind kind;
  const std::string_view text = AsText(head);
  if (sauce && FromSauce(*sauce, kind)) return kind;
  if (FromMark(text, kind) || FromExtension(name, kind)) return kind;
  if (!ReadsAsText(text)) return {ArtFormat::NotArt, "binary data"};
  if (HasPcBoardCode(text)) return {ArtFormat::PcBoard, "PCBoard"};
  if (text.find("\x16\x01") != std::string_view::npos) return {ArtFormat::Avatar, "Avatar"};
  if (text.find('\x1B') != std::string_view::npos) return {ArtFormat::Character, "ANSI"};
  return {ArtFormat::Character, "ASCII"};
}
