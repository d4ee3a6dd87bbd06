// Makes the art files of a pack from their readable sources
// (tools/krv_pack/krv_pack.h):
//
//   krv_pack DIRECTORY SOURCE...
//
// writes each SOURCE, say source/shades.art, as DIRECTORY/SHADES.KRV. On any
// fault it names the source and line and writes nothing more.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/krv_pack/krv_pack.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "krv_pack: " << message << "\n";
  return 1;
}

std::string FileName(const std::filesystem::path& source) {
  std::string name = source.stem().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + ".KRV";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: krv_pack DIRECTORY SOURCE...");
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::ostringstream text;
    if (!(text << in.rdbuf())) return Fail(std::string("cannot read ") + argv[i]);
    ArtSource source;
    std::string error;
    if (!ReadArtSource(text.str(), source, error)) return Fail(std::string(argv[i]) + ": " + error);
    const std::filesystem::path out = std::filesystem::path(argv[1]) / FileName(argv[i]);
    std::ofstream file(out, std::ios::binary);
    if (!(file << KrvFileBytes(source)) || !file.flush()) return Fail("cannot write " + out.string());
  }
  return 0;
}
