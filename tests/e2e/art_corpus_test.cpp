// Real art from public packs played in art mode, end to end, one run of the
// viewer per source folder with all its files on the command line. No
// sequence may be left on the screen as text where a file holds only
// control sequences (ESC [ ... final byte); and where a file holds only
// what the emulator carried out before art mode, its screen must be the
// one the run without arguments shows of the same art in a .KRV file.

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
  bool onlyTheOldOnes = true;        // and each is one the emulator always carried out
};

// The end of a string that begins at art[i] (ESC and its introducer): past
// its terminator, or npos when it has none.
std::size_t StringEnd(const std::string& art, std::size_t i) {
  for (std::size_t k = i + 2; k < art.size(); ++k) {
    if (art[k] == '\x07' && art[i + 1] == ']') return k + 1;
    if (art[k] == '\x1b') return k + 1 < art.size() && art[k + 1] == '\\' ? k + 2 : std::string::npos;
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
        s.onlyControlSequences = s.onlyTheOldOnes = false;
        return s;
      }
      s.onlyTheOldOnes = false;
      i = end - 1;
      continue;
    }
    if (k >= art.size() || art[k] != '[') {
      s.onlyControlSequences = s.onlyTheOldOnes = false;
      return s;
    }
    ++k;
    const std::size_t parameters = k;
    while (k < art.size() && art[k] >= 0x20 && art[k] <= 0x3F) ++k;
    if (k >= art.size() || art[k] < 0x40 || art[k] > 0x7E || k - parameters > 250) {
      s.onlyControlSequences = s.onlyTheOldOnes = false;
      return s;
    }
    const std::string p = art.substr(parameters, k - parameters);
    const bool plain = p.size() < 49 && p.find_first_not_of("0123456789;") == std::string::npos &&
                       !std::regex_search(p, std::regex("[0-9]{3}"));
    const bool colourBeyond = art[k] == 'm' && std::regex_search(";" + p + ";", std::regex(";[34]8;"));
    if (!plain || colourBeyond || std::string("ABCDHJKfmsu").find(art[k]) == std::string::npos)
      s.onlyTheOldOnes = false;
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
  const CommandResult run = RunCommand(
      Packview, arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys, "KRV_SNAPSHOTS=" + snaps.Path()}, directory);
  EXPECT_EQ(run.code, 0) << run.errors;
  return ReadSnapshots(snaps.Path());
}

// The same characters everywhere, and the same colours but where art mode
// writes the prompt in its own: the prompt's row, and below it the rows it
// scrolled in when it stands on row 24.
bool SameArt(const Snapshot& artMode, const Snapshot& framed) {
  if (artMode.chars != framed.chars) return false;
  int prompt = 25;
  while (prompt > 0 && artMode.Row(prompt).rfind("PReSS a KeY To KoNTiNuE", 0) != 0) --prompt;
  const int last = prompt == 24 ? 23 : 25;
  for (int row = 1; row <= last; ++row)
    for (int column = 1; column <= 80; ++column)
      if (row != prompt && artMode.AttrAt(column, row) != framed.AttrAt(column, row)) return false;
  return true;
}

std::string KrvFile(const std::string& art) {
  std::string record(128, '\0');
  record.replace(0, 7, "SAUCE00");
  return "KRV1\r\n" + art + "\x1a" + record;
}

// Art whose first 64 KiB end lines with a line feed alone plays in art mode
// as the same art with CR LF does in the pack's framing.
std::string WithLinesAsArtModePlaysThem(const std::string& art) {
  const std::string first = art.substr(0, 64 * 1024);
  if (first.find('\n') == std::string::npos || first.find('\r') != std::string::npos) return art;
  std::string lines;
  for (const char c : art) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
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
  int clean = 0, controlOnly = 0, compared = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    const std::string art = PlayedArt(Bytes(files[i]));
    const Sequences sequences = Classify(art);
    const bool shows = ShowsSequenceText(prompts[i]);
    if (!shows) ++clean;
    if (!sequences.onlyControlSequences) continue;
    ++controlOnly;
    EXPECT_FALSE(shows) << "row text:\n" << [&] {
      std::string rows;
      for (int row = 1; row <= 25; ++row) rows += prompts[i].Row(row) + "\n";
      return rows;
    }();
    if (!sequences.onlyTheOldOnes) continue;
    // The same art in the pack's own framing, in the run without paths.
    TempDir pack;
    std::ofstream(pack.Path() + "/ART.KRV", std::ios::binary) << KrvFile(WithLinesAsArtModePlaysThem(art));
    const std::vector<Snapshot> framed = RunViewer({}, "Enter Space Esc", pack.Path());
    ASSERT_EQ(framed.size(), 4u);
    EXPECT_TRUE(SameArt(prompts[i], framed[1]));
    ++compared;
  }
  std::cout << GetParam() << ": " << files.size() << " files, " << clean << " with no sequence shown as text; "
            << controlOnly << " hold only control sequences, " << compared << " compared with the run without paths\n";
}

INSTANTIATE_TEST_SUITE_P(Folders, ArtCorpus, ::testing::ValuesIn(Folders()));

}  // namespace
