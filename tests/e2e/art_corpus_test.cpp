// Real art from public packs played in art mode, end to end, one run of the
// viewer per source folder with all its files on the command line. No
// sequence may be left on the screen as text where a file holds only
// control sequences (ESC [ ... final byte). How the canvas draws the art is
// compared with the reference renderer elsewhere.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;
const fs::path Corpus = KRV_CORPUS_DIR;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What art mode plays of a file: up to its end-of-file mark or its SAUCE
// trailer.
std::string PlayedArt(const std::string& file) {
  std::size_t end = file.size();
  if (end >= 128 && file.compare(end - 128, 5, "SAUCE") == 0) {
    const std::size_t lines = static_cast<unsigned char>(file[end - 128 + 104]);
    const std::size_t block = 5 + 64 * lines;
    end -= 128;
    if (lines > 0 && block <= end && file.compare(end - block, 5, "COMNT") == 0) end -= block;
  }
  return file.substr(0, std::min(end, file.find('\x1a')));
}

struct Sequences {
  bool onlyControlSequences = true;  // every ESC begins ESC [ parameters final, or a
                                     // string (ESC ] P X ^ _) up to its terminator
};

// The end of a string that begins at art[i] (ESC and its introducer): past
// its terminator, or npos when it has none.
std::size_t StringEnd(const std::string& art, std::size_t i) {
  for (std::size_t k = i + 2; k < art.size(); ++k) {
    if (art[k] == '\x07' && art[i + 1] == ']') return k + 1;
    if (art[k] == '\x1b')
      return k + 1 < art.size() && art[k + 1] == '\\' ? k + 2 : std::string::npos;
  }
  return std::string::npos;
}

Sequences Classify(const std::string& art) {
  Sequences s;
  for (std::size_t i = art.find('\x1b'); i != std::string::npos; i = art.find('\x1b', i + 1)) {
    std::size_t k = i + 1;
    if (k < art.size() && std::string_view("]PX^_").find(art[k]) != std::string_view::npos) {
      const std::size_t end = StringEnd(art, i);
      if (end == std::string::npos) {
        s.onlyControlSequences = false;
        return s;
      }
      i = end - 1;
      continue;
    }
    if (k >= art.size() || art[k] != '[') {
      s.onlyControlSequences = false;
      return s;
    }
    ++k;
    const std::size_t parameters = k;
    while (k < art.size() && art[k] >= 0x20 && art[k] <= 0x3F) ++k;
    if (k >= art.size() || art[k] < 0x40 || art[k] > 0x7E || k - parameters > 250) {
      s.onlyControlSequences = false;
      return s;
    }
    i = k;
  }
  return s;
}

// A sequence shown as text: the ESC glyph itself, or what a parameter text
// and its final byte look like on the screen.
bool ShowsSequenceText(const Snapshot& s) {
  if (std::find(s.chars.begin(), s.chars.end(), 0x1B) != s.chars.end()) return true;
  static const std::regex text(R"(\[[?=<>]?[0-9]+(;[0-9]+)*[A-Za-z])");
  for (int row = 1; row <= 25; ++row)
    if (std::regex_search(s.Row(row), text)) return true;
  return false;
}

std::vector<std::string> Folders() {
  std::vector<std::string> folders;
  if (fs::is_directory(Corpus))
    for (const fs::directory_entry& entry : fs::directory_iterator(Corpus))
      if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  std::sort(folders.begin(), folders.end());
  if (folders.empty()) folders.push_back("none");
  return folders;
}

bool DrawnAsCells(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".xb" || extension == ".bin" || extension == ".adf" || extension == ".idf" ||
         extension == ".tnd";
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Snapshot> RunViewer(const std::vector<std::string>& arguments, const std::string& keys,
                                const std::string& directory) {
  TempDir snaps;
  const CommandResult run =
      RunCommand(Packview, arguments,
                 {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys, "KRV_SNAPSHOTS=" + snaps.Path()},
                 directory);
  EXPECT_EQ(run.code, 0) << run.errors;
  return ReadSnapshots(snaps.Path());
}

class ArtCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(ArtCorpus, PlaysWithNoSequenceLeftAsText) {
  if (!fs::is_directory(Corpus / GetParam())) GTEST_SKIP() << "no corpus at " << Corpus;
  const std::vector<fs::path> files = FilesIn(Corpus / GetParam());
  std::vector<std::string> arguments;
  std::string keys;
  for (const fs::path& file : files) {
    arguments.push_back(file.string());
    keys += "Space ";
  }
  TempDir home;
  const std::vector<Snapshot> prompts = RunViewer(arguments, keys, home.Path());
  ASSERT_EQ(prompts.size(), files.size() + 1);
  int clean = 0, controlOnly = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    // Cell formats are drawn as pictures, whose glyphs may be any byte.
    if (DrawnAsCells(files[i])) continue;
    const std::string art = PlayedArt(Bytes(files[i]));
    const Sequences sequences = Classify(art);
    const bool shows = ShowsSequenceText(prompts[i]);
    if (!shows) ++clean;
    if (!sequences.onlyControlSequences) continue;
    ++controlOnly;
    EXPECT_FALSE(shows) << "row text:\n"
                        << [&] {
                             std::string rows;
                             for (int row = 1; row <= 25; ++row) rows += prompts[i].Row(row) + "\n";
                             return rows;
                           }();
  }
  std::cout << GetParam() << ": " << files.size() << " files, " << clean
            << " with no sequence shown as text; " << controlOnly
            << " hold only control sequences\n";
}

INSTANTIATE_TEST_SUITE_P(Folders, ArtCorpus, ::testing::ValuesIn(Folders()));

}  // namespace
