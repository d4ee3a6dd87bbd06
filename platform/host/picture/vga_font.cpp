/*
 * Turns the bytes of a PSF console font into 256 glyphs for the screen. ParseVgaFont picks a
 * header reader by the file's magic; the reader checks the glyph size and fills a FontParts, whose
 * spans point into the caller's bytes and are bounded by TakeGlyphs. When the table is to be used,
 * ReadTable lists its code points in file order and ArrangeByTable matches them to code page
 * bytes; otherwise ArrangeInOrder copies glyphs as they come. The result owns copies, so it
 * outlives the file's bytes.
 */
#include "platform/host/picture/vga_font.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/pc/cp437.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// The top byte is made unsigned before its shift, because a byte promotes to int, where 0x80 << 24
// would not fit. The caller checks that four bytes stand at `at`.
std::uint32_t Little32(Bytes bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A font file's parts: the glyphs in the file's order and, when it has one,
// the Unicode table that follows them.
struct FontParts {
  std::size_t lines = 16;  // the height asked for, and so each glyph's bytes
  Bytes glyphs;
  std::size_t count = 0;
  enum class Table { None, Ucs2, Utf8 } table = Table::None;
  Bytes tableBytes;
};

// One character of the table: a code point that glyph `glyph` shows.
struct Mapping {
  char32_t codePoint;
  std::size_t glyph;
};

// Surrogates, 0xD800 to 0xDFFF, are halves of UTF-16 pairs and no characters by themselves.
constexpr bool IsCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

std::string SizeProblem(std::uint32_t width, std::uint32_t height, std::size_t lines) {
  return "its glyphs are " + std::to_string(width) + " x " + std::to_string(height) +
         " dots; the screen needs 8 x " + std::to_string(lines);
}

// The glyphs stand at `offset`, `count` of them, then the table.
bool TakeGlyphs(Bytes bytes, std::size_t offset, std::uint64_t count, FontParts& parts,
                std::string& problem) {
  if (count == 0) {
    problem = "it holds no glyphs";
    return false;
  }
  // Dividing the room, rather than multiplying the count, keeps a huge count from overflowing:
  // 4100 bytes with a 4-byte header leave 4096 / 16 = 256 glyphs. The offset must not exceed the
  // file's size, or the subtraction would wrap; both header readers check that first.
  const std::size_t room = (bytes.size() - offset) / parts.lines;
  if (count > room) {
    problem = "its header counts " + std::to_string(count) + " glyphs but the file holds " +
              std::to_string(room);
    return false;
  }
  parts.count = static_cast<std::size_t>(count);
  parts.glyphs = bytes.subspan(offset, parts.count * parts.lines);
  parts.tableBytes = bytes.subspan(offset + parts.count * parts.lines);
  return true;
}

// PSF 1: magic, mode (bit 0: 512 glyphs, bits 1 and 2: a table), height.
bool ReadPsf1Header(Bytes bytes, FontParts& parts, std::string& problem) {
  if (bytes.size() < 4) {
    problem = "the file ends inside its header";
    return false;
  }
  const std::uint8_t mode = bytes[2], height = bytes[3];
  if (height != parts.lines) {
    problem = SizeProblem(8, height, parts.lines);
    return false;
  }
  if (mode & 0x06) parts.table = FontParts::Table::Ucs2;
  return TakeGlyphs(bytes, 4, mode & 0x01 ? 512 : 256, parts, problem);
}

// PSF 2: magic, version, header size, flags (bit 0: a table), glyph count,
// bytes per glyph, height, width, each 32 bits.
bool ReadPsf2Header(Bytes bytes, FontParts& parts, std::string& problem) {
  if (bytes.size() < 32) {
    problem = "the file ends inside its header";
    return false;
  }
  const std::uint32_t headerSize = Little32(bytes, 8), flags = Little32(bytes, 12);
  const std::uint32_t count = Little32(bytes, 16), glyphSize = Little32(bytes, 20);
  const std::uint32_t height = Little32(bytes, 24), width = Little32(bytes, 28);
  if (width != 8 || height != parts.lines) {
    problem = SizeProblem(width, height, parts.lines);
    return false;
  }
  // A line of 8 dots takes one byte, so a glyph has as many bytes as lines. The header's own size
  // says where the glyphs start, and may be more than the 32 bytes read here.
  if (glyphSize != parts.lines || headerSize < 32 || headerSize > bytes.size()) {
    problem = "its header is damaged";
    return false;
  }
  if (flags & 0x01) parts.table = FontParts::Table::Utf8;
  return TakeGlyphs(bytes, headerSize, count, parts, problem);
}

// One UTF-8 character at `at`; false when it is malformed.
bool DecodeUtf8(Bytes bytes, std::size_t& at, char32_t& c) {
  const std::uint8_t lead = bytes[at];
  const int length = lead < 0x80   ? 1
                     : lead < 0xC2 ? 0
                     : lead < 0xE0 ? 2
                     : lead < 0xF0 ? 3
                     : lead < 0xF5 ? 4
                                   : 0;
  // Length 0 marks a byte that can't begin a character: a continuation byte, 0xC0, 0xC1, or 0xF5
  // and above.
  if (length == 0 || bytes.size() - at < static_cast<std::size_t>(length)) return false;
  static constexpr std::uint8_t LeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  c = lead & LeadBits[length];
  for (int i = 1; i < length; ++i) {
    const std::uint8_t next = bytes[at + i];
    if ((next & 0xC0) != 0x80) return false;
    c = c << 6 | (next & 0x3F);
  }
  at += length;
  // A character written in more bytes than it needs is refused: E0 80 80 decodes to 0, below the
  // 0x800 where three bytes start. `at` has moved by then, which does no harm as the caller gives
  // up on false.
  return c >= Smallest[length] && IsCharacter(c);
}

// The table holds, glyph by glyph, the code points it shows, then sequences
// of code points (each after a start mark) that it shows combined, then an
// end mark. Only the single code points matter here.
bool ReadTable(const FontParts& parts, std::vector<Mapping>& mappings, std::string& problem) {
  const Bytes table = parts.tableBytes;
  const bool wide = parts.table == FontParts::Table::Ucs2;
  const std::size_t unit = wide ? 2 : 1;
  // Neither mark can be mistaken for a character: 0xFE and 0xFF never occur in UTF-8, and U+FFFE
  // and U+FFFF are noncharacters.
  const char32_t end = wide ? 0xFFFF : 0xFF, sequence = wide ? 0xFFFE : 0xFE;
  std::size_t at = 0;
  for (std::size_t glyph = 0; glyph < parts.count; ++glyph) {
    bool inSequence = false;
    for (;;) {
      // `at` never passes the table's end, so the subtraction can't wrap. An end mark is required
      // for each glyph, the last included.
      if (table.size() - at < unit) {
        problem = "its Unicode table is cut short";
        return false;
      }
      const char32_t mark = wide ? char32_t{table[at]} | char32_t{table[at + 1]} << 8 : table[at];
      if (mark == end || mark == sequence) {
        at += unit;
        if (mark == end) break;
        inSequence = true;
        continue;
      }
      // In UTF-8 the mark is just the lead byte, so DecodeUtf8 reads the whole character from `at`
      // and moves past it.
      char32_t c = mark;
      if (wide) at += 2;
      if ((!wide && !DecodeUtf8(table, at, c)) || !IsCharacter(c)) {
        problem = "its Unicode table holds a malformed character";
        return false;
      }
      // Characters of a sequence are still decoded, to keep the place in the table and to refuse
      // malformed ones, but are not recorded.
      if (!inSequence) mappings.push_back({c, glyph});
    }
  }
  return true;
}

void CopyGlyph(const FontParts& parts, std::size_t glyph, std::array<std::uint8_t, 16>& rows) {
  std::copy_n(parts.glyphs.begin() + static_cast<std::ptrdiff_t>(glyph * parts.lines), parts.lines,
              rows.begin());
}

// Each code page 437 byte takes the first glyph that the table gives its
// code point.
VgaFont ArrangeByTable(const FontParts& parts, const std::vector<Mapping>& mappings) {
  std::array<std::pair<char32_t, int>, 256> bytesByCodePoint;
  for (int b = 0; b < 256; ++b)
    bytesByCodePoint[b] = {Cp437CodePoint(static_cast<std::uint8_t>(b)), b};
  // Sorted by code point for the binary search below, which compares the code points alone; the 0
  // paired with the one sought plays no part.
  std::sort(bytesByCodePoint.begin(), bytesByCodePoint.end());

  constexpr std::size_t None = SIZE_MAX;
  std::array<std::size_t, 256> glyphOf;
  glyphOf.fill(None);
  std::size_t replacement = None, question = None;
  for (const Mapping& m : mappings) {
    if (m.codePoint == 0xFFFD && replacement == None) replacement = m.glyph;
    if (m.codePoint == '?' && question == None) question = m.glyph;
    const auto [first, last] =
        std::equal_range(bytesByCodePoint.begin(), bytesByCodePoint.end(),
                         std::pair<char32_t, int>{m.codePoint, 0},
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = first; it != last; ++it)
      if (glyphOf[it->second] == None) glyphOf[it->second] = m.glyph;
  }
  // Stays None when the font has neither glyph; the characters it lacks then keep the zeroed,
  // blank rows of `font`.
  const std::size_t fallback = replacement != None ? replacement : question;

  VgaFont font{};
  font.lines = static_cast<int>(parts.lines);
  for (int b = 0; b < 256; ++b) {
    font.lacking[b] = glyphOf[b] == None;
    const std::size_t glyph = glyphOf[b] != None ? glyphOf[b] : fallback;
    if (glyph != None) CopyGlyph(parts, glyph, font.rows[b]);
  }
  return font;
}

VgaFont ArrangeInOrder(const FontParts& parts) {
  VgaFont font{};
  font.lines = static_cast<int>(parts.lines);
  // A font of 100 glyphs leaves 100 to 255 blank and marked as lacking; one of 512 has its second
  // half ignored.
  for (std::size_t b = parts.count; b < 256; ++b) font.lacking[b] = true;
  for (std::size_t b = 0; b < std::min<std::size_t>(parts.count, 256); ++b)
    CopyGlyph(parts, b, font.rows[b]);
  return font;
}

}  // namespace

std::optional<VgaFont> ParseVgaFont(Bytes bytes, std::string& problem, int lines,
                                    GlyphOrder order) {
  static constexpr std::uint8_t Psf1Magic[] = {0x36, 0x04};
  static constexpr std::uint8_t Psf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
  const auto startsWith = [&](Bytes magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  FontParts parts;
  // CopyGlyph writes this many bytes into a row of 16, so the upper limit keeps it inside; the
  // lower one keeps TakeGlyphs from dividing by zero.
  parts.lines = static_cast<std::size_t>(std::clamp(lines, 1, 16));
  bool readable = false;
  if (bytes.empty())
    problem = "the file is empty";
  else if (startsWith(Psf2Magic))
    readable = ReadPsf2Header(bytes, parts, problem);
  else if (startsWith(Psf1Magic))
    readable = ReadPsf1Header(bytes, parts, problem);
  else
    problem = "it is not a PSF console font";
  if (!readable) return std::nullopt;
  // With AsStored the table is not even read, so a damaged one does not stop the font from
  // loading.
  if (parts.table == FontParts::Table::None || order == GlyphOrder::AsStored)
    return ArrangeInOrder(parts);
  std::vector<Mapping> mappings;
  if (!ReadTable(parts, mappings, problem)) return std::nullopt;
  return ArrangeByTable(parts, mappings);
}
