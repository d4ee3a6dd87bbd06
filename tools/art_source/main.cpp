// Turns art in its readable source form into C++ source for the build:
//
//   art_source screen PICTURE COLOURS LEGEND SYMBOL HEADER OUTPUT
//   art_source lines TEXT SYMBOL HEADER OUTPUT
//   art_source crunch PICTURE COLOURS LEGEND SIZE SYMBOL HEADER OUTPUT
//
// HEADER is the include that declares SYMBOL. On any fault the tool names
// the file, line and column and writes nothing.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/art_source/art_source.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  text = bytes.str();
  return true;
}

int Fail(const std::string& message) {
  std::cerr << "art_source: " << message << "\n";
  return 1;
}

int Write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  if (!(file << text) || !file.flush()) return Fail("cannot write " + path);
  return 0;
}

// A picture, its colour map and the legend, read and made into a screen.
struct Drawing {
  std::string picturePath, coloursPath, picture, colours;
  CellImage image;
};

int Draw(char** argv, Drawing& d) {
  d.picturePath = argv[0];
  d.coloursPath = argv[1];
  std::string legendPath = argv[2];
  std::string legendText, error;
  for (const auto& [path, text] :
       {std::pair{&d.picturePath, &d.picture}, std::pair{&d.coloursPath, &d.colours},
        std::pair{&legendPath, &legendText}})
    if (!ReadFile(*path, *text)) return Fail("cannot read " + *path);
  Legend legend;
  if (!ReadLegend(legendText, legend, error)) return Fail(legendPath + ": " + error);
  if (!BuildCellImage(d.picture, d.colours, legend, d.image, error))
    return Fail(d.picturePath + " with " + d.coloursPath + ": " + error);
  return 0;
}

int Screen(char** argv) {
  Drawing d;
  if (const int failed = Draw(argv, d)) return failed;
  return Write(argv[5],
               CellImageSource(d.image, argv[3], argv[4], d.picturePath + " and " + d.coloursPath));
}

// The size is the one the program declares: a drawing that crunches to any
// other is refused here, with its size, rather than by the compiler.
int Crunch(char** argv) {
  Drawing d;
  if (const int failed = Draw(argv, d)) return failed;
  std::vector<int> written;
  std::string error;
  if (!WrittenCells(d.picture, d.colours, written, error))
    return Fail(d.picturePath + ": " + error);
  const std::string bytes = CrunchScreen(d.image, written);
  if (bytes.size() != std::stoul(argv[3]))
    return Fail(d.picturePath + " with " + d.coloursPath + " crunches to " +
                std::to_string(bytes.size()) + " bytes, not " + argv[3]);
  return Write(argv[6],
               ByteArraySource(bytes, argv[4], argv[5], d.picturePath + " and " + d.coloursPath));
}

int Lines(char** argv) {
  const std::string path = argv[0];
  std::string text, error;
  if (!ReadFile(path, text)) return Fail("cannot read " + path);
  std::vector<std::string> lines;
  if (!DecodeLines(text, lines, error)) return Fail(path + ": " + error);
  return Write(argv[3], LinesSource(lines, argv[1], argv[2], path));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "screen" && argc == 8) return Screen(argv + 2);
  if (mode == "lines" && argc == 6) return Lines(argv + 2);
  if (mode == "crunch" && argc == 9) return Crunch(argv + 2);
  return Fail(
      "usage: art_source screen PICTURE COLOURS LEGEND SYMBOL HEADER OUTPUT\n"
      "       art_source lines TEXT SYMBOL HEADER OUTPUT\n"
      "       art_source crunch PICTURE COLOURS LEGEND SIZE SYMBOL HEADER OUTPUT");
}
