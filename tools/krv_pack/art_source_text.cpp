/*
 * Reads the source of an art file: fields up to a line "---", then the art. ReadArtSource decodes
 * the whole text first, so both parts are code page 437 bytes and field widths count glyphs.
 * ReadField gathers the fields in a local record, which is stored in the source unless "sauce:
 * none" was met. ReadArtLine then appends the art line by line, so a fault there leaves the
 * earlier lines in source.art.
 */
#include <charconv>

#include "tools/art_source/art_source.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

// Ties a field's name to the member it fills and its longest value. The widths in the table equal
// those SauceRecordBytes writes, so a text accepted here is not cut there.
struct Field {
  const char* name;
  std::string SauceFields::*text;
  std::size_t width;
};

constexpr Field TextFields[] = {
    {"title", &SauceFields::title, 35},
    {"author", &SauceFields::author, 20},
    {"group", &SauceFields::group, 20},
    {"date", &SauceFields::date, 8},
};

std::string LineName(std::size_t index) { return "line " + std::to_string(index + 1); }

// Up to `most` numbers of 0-max separated by blanks.
template <typename T>
bool ReadNumbers(std::string_view text, T* out, int least, int most, unsigned max) {
  int n = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    unsigned value = 0;
    const auto [end, fault] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // The test of n comes before the store, so a fifth number for tinfo is refused and not written
    // past the array. The last test refuses a number that runs into other text, such as "80x25".
    if (fault != std::errc() || value > max || n == most ||
        (end != text.data() + text.size() && *end != ' '))
      return false;
    out[n++] = static_cast<T>(value);
    at = static_cast<std::size_t>(end - text.data());
  }
  return n >= least;
}

bool ReadField(std::string_view line, SauceFields& fields, bool& none) {
  // The blank after the colon is required: "title: " gives an empty title, while "title:" is
  // refused. A text field given twice keeps the later value.
  const std::size_t colon = line.find(": ");
  if (colon == std::string_view::npos) return false;
  const std::string_view name = line.substr(0, colon), value = line.substr(colon + 2);
  for (const Field& f : TextFields) {
    if (name != f.name) continue;
    if (value.size() > f.width) return false;
    fields.*f.text = value;
    return true;
  }
  if (name == "type") {
    std::uint8_t types[2];
    if (!ReadNumbers(value, types, 2, 2, 255)) return false;
    fields.dataType = types[0];
    fields.fileType = types[1];
    return true;
  }
  if (name == "tinfo") return ReadNumbers(value, fields.tinfo.data(), 1, 4, 65535);
  // The assignment is also the result: it sets the flag and returns true.
  if (name == "sauce" && value == "none") return none = true;
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One line of art, its escapes done; false at a broken escape.
bool ReadArtLine(const std::string& line, bool last, std::string& art) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      art += line[i];
      continue;
    }
    // Returning here skips the CR LF below, so the next line follows on directly. The last line
    // has none to join, which makes it a fault.
    if (i + 1 == line.size()) return !last;  // joined to the next line
    const char next = line[++i];
    if (next == 'e') {
      art += '\x1B';
    } else if (next == '\\') {
      art += '\\';
    } else if (next == 'x' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 &&
               HexDigit(line[i + 2]) >= 0) {
      // "\x1B" gives 1 * 16 + 11 = 27. The step of 2 leaves i on the second digit, and the loop
      // moves past it.
      art += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
      i += 2;
    } else {
      return false;
    }
  }
  art += "\r\n";
  return true;
}

}  // namespace

bool ReadArtSource(std::string_view text, ArtSource& source, std::string& error) {
  std::vector<std::string> lines;
  if (!DecodeLines(text, lines, error)) return false;
  std::size_t index = 0;
  SauceFields fields;
  bool none = false;
  for (; index < lines.size() && lines[index] != "---"; ++index) {
    // Empty lines and '#' lines are skipped only among the fields; below "---" they are art.
    if (lines[index].empty() || lines[index][0] == '#') continue;
    if (!ReadField(lines[index], fields, none)) {
      error = LineName(index) + ": not a field, or a value out of range: " + lines[index];
      return false;
    }
  }
  if (index == lines.size()) {
    error = "no line \"---\" before the art";
    return false;
  }
  source.sauce.reset();
  if (!none) source.sauce = fields;
  source.art.clear();
  for (++index; index < lines.size(); ++index) {
    if (!ReadArtLine(lines[index], index + 1 == lines.size(), source.art)) {
      error = LineName(index) + ": a broken escape";
      return false;
    }
  }
  return true;
}
