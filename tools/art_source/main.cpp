// Turns art in its readable source form into C++ source for the build:
//
//   art_source screen PICTURE COLOURS LEGEND SYMBOL HEADER OUTPUT
//   art_source lines TEXT SYMBOL HEADER OUTPUT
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

int Screen(char** argv) {
  const std::string picturePath = argv[0], coloursPath = argv[1], legendPath = argv[2];
  std::string picture, colours, legendText, error;
  for (const auto& [path, text] : {std::pair{&picturePath, &picture}, std::pair{&coloursPath, &colours},
                                   std::pair{&legendPath, &legendText}})
    if (!ReadFile(*path, *text)) return Fail("cannot read " + *path);
  Legend legend;
  if (!ReadLegend(legendText, legend, error)) return Fail(legendPath + ": " + error);
  CellImage image;
  if (!BuildCellImage(picture, colours, legend, image, error))
    return Fail(picturePath + " with " + coloursPath + ": " + error);
  return Write(argv[5], CellImageSource(image, argv[3], argv[4], picturePath + " and " + coloursPath));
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
  return Fail("usage: art_source screen PICTURE COLOURS LEGEND SYMBOL HEADER OUTPUT\n"
              "       art_source lines TEXT SYMBOL HEADER OUTPUT");
}
