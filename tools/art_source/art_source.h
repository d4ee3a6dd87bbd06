#pragma once
// The readable source form of text-mode art and what the build makes of it.
//
// A picture is UTF-8 text drawn with the glyphs of code page 437, one line
// per screen row; a colour map has the same shape, one legend key per cell;
// the legend gives each key its attribute byte. Together they make a whole
// 80 x 25 screen image of character and attribute bytes. A text is a list of
// lines drawn the same way, kept byte for byte. A crunched screen is the
// same picture in the stream of packview/effects/crunched_screen.h, writing
// only the cells that the colour map keys.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int ArtColumns = 80;
inline constexpr int ArtRows = 25;

using CellImage = std::array<std::uint8_t, ArtColumns * ArtRows * 2>;
using Legend = std::map<char, std::uint8_t>;

// The lines of a text, split at line ends; a last line without one counts.
std::vector<std::string_view> SplitLines(std::string_view text);

// Each result is false with a message naming the line and column at fault.

// Lines "K HH description": key K, attribute HH in hex. Lines starting with
// "#" and empty lines are skipped.
bool ReadLegend(std::string_view text, Legend& legend, std::string& error);

// UTF-8 lines to code page 437 bytes; every glyph must be one code page 437
// has.
bool DecodeLines(std::string_view text, std::vector<std::string>& lines, std::string& error);

// Rows and cells that the picture or the colour map leave out are blanks
// and take the attribute of the legend's blank key.
bool BuildCellImage(std::string_view picture, std::string_view colours, const Legend& legend,
                    CellImage& image, std::string& error);

// The cells of each row that a crunched screen writes: as many, from column
// 1, as the row's colour map line has keys. A picture line that runs past
// them is an error, so that no glyph drawn is silently left out.
bool WrittenCells(std::string_view picture, std::string_view colours, std::vector<int>& written,
                  std::string& error);

// Each row's written cells, then a next-row code, for all 25 rows. Runs
// become codes where that is shorter; colour codes change only what differs.
std::string CrunchScreen(const CellImage& image, const std::vector<int>& written);

// C++ definitions of `const ScreenImage symbol`, of
// `const std::array<std::string_view, N> symbol` and of
// `const std::array<std::uint8_t, N> symbol`, after an include of the header
// that declares them.
std::string CellImageSource(const CellImage& image, std::string_view symbol,
                            std::string_view header, std::string_view origin);
std::string ByteArraySource(std::string_view bytes, std::string_view symbol,
                            std::string_view header, std::string_view origin);
std::string LinesSource(const std::vector<std::string>& lines, std::string_view symbol,
                        std::string_view header, std::string_view origin);
