// Makes the art files of a pack from their readable sources
// (tools/krv_pack/krv_pack.h):
//
//   krv_pack DIRECTORY SOURCE...
//   krv_pack --zip ARCHIVE SOURCE...
//
// The first writes each SOURCE, say source/shades.art, as
// DIRECTORY/SHADES.KRV. The second writes the pack as packs are handed
// round: a zip of SHADES.ANS (the art, the end-of-file byte and its
// record), and of every SOURCE that is no .art file, a text such as
// file_id.diz, under its name in capitals with CR LF line ends. On any
// fault it names the source and line and writes nothing more.

#include <archive.h>
#include <archive_entry.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

// The stamp of every file in the zip, so that the archive is the same
// each time it is made: 1 June 1996, noon.
constexpr std::time_t PackStamp = 833630400;

int Fail(const std::string& message) {
  std::cerr << "krv_pack: " << message << "\n";
  return 1;
}

std::string Capitals(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool ReadText(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (!(bytes << in.rdbuf())) return false;
  text = bytes.str();
  return true;
}

// The source as the file it makes; false with error set.
bool MakeFile(const char* path, bool zipped, std::string& name, std::string& bytes,
              std::string& error) {
  std::string text;
  if (!ReadText(path, text)) {
    error = std::string("cannot read ") + path;
    return false;
  }
  const fs::path source = path;
  if (zipped && source.extension() != ".art") {
    name = Capitals(source.filename().string());
    for (char c : text) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    return true;
  }
  ArtSource art;
  if (!ReadArtSource(text, art, error)) {
    error = std::string(path) + ": " + error;
    return false;
  }
  name = Capitals(source.stem().string()) + (zipped ? ".ANS" : ".KRV");
  bytes = zipped ? ArtFileBytes(art) : KrvFileBytes(art);
  return true;
}

int WriteZip(const char* zip, int count, char** sources) {
  archive* out = archive_write_new();
  archive_write_set_format_zip(out);
  if (archive_write_open_filename(out, zip) != ARCHIVE_OK)
    return Fail(std::string("cannot write ") + zip);
  for (int i = 0; i < count; ++i) {
    std::string name, bytes, error;
    if (!MakeFile(sources[i], true, name, bytes, error)) return Fail(error);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_mtime(entry, PackStamp, 0);
    const bool written = archive_write_header(out, entry) == ARCHIVE_OK &&
                         archive_write_data(out, bytes.data(), bytes.size()) ==
                             static_cast<la_ssize_t>(bytes.size());
    archive_entry_free(entry);
    if (!written)
      return Fail(std::string("cannot write ") + zip + ": " + archive_error_string(out));
  }
  const bool closed = archive_write_close(out) == ARCHIVE_OK;
  archive_write_free(out);
  return closed ? 0 : Fail(std::string("cannot write ") + zip);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3)
    return Fail("usage: krv_pack DIRECTORY SOURCE... | krv_pack --zip ARCHIVE SOURCE...");
  if (std::string(argv[1]) == "--zip") return WriteZip(argv[2], argc - 3, argv + 3);
  for (int i = 2; i < argc; ++i) {
    std::string name, bytes, error;
    if (!MakeFile(argv[i], false, name, bytes, error)) return Fail(error);
    const fs::path out = fs::path(argv[1]) / name;
    std::ofstream file(out, std::ios::binary);
    if (!(file << bytes) || !file.flush()) return Fail("cannot write " + out.string());
  }
  return 0;
}
