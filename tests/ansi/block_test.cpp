// The emulator's block entry against its byte-by-byte build: the shared
// corpus and random streams played through both, in blocks cut anywhere,
// in both modes, must leave the same screen, console and emulator state
// after every file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/ansi/replay_record.h"
#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tests/support/split_mix.h"

namespace {

namespace fs = std::filesystem;

// The length is drawn first, from 1 to most, and then each digit on its own, so leading zeros such
// as 007 turn up. With most at 3 or 4 the text can reach the three digits at which plain mode
// gives a sequence up as text and art mode reads on.
std::string Digits(Random& random, unsigned most) {
  std::string text;
  for (unsigned i = 1 + random.Below(most); i > 0; --i)
    text += static_cast<char>('0' + random.Below(10));
  return text;
}

// Bytes near every edge of the rules: whole and broken sequences, empty,
// long and three-digit parameters, parameter texts about each mode's
// limit, private markers and finals of every kind, ESC twice, control
// bytes, and runs of any byte.
std::string RandomStream(Random& random, std::size_t size) {
  // Many of these are left open, such as a bare ESC[ or the start of a string. Nothing separates
  // one draw from the next, so whatever bytes follow complete the piece, break it or are taken
  // into it.
  static const char* const pieces[] = {
      "\33",      "\33[",     ";",       "?",       "=",           ">",
      "<",        ":",        " ",       "!",       "[",           "\33\33[",
      "\33[?33h", "\33[?33l", "\33[?7h", "\33[=5h", "\33[0;5;47m", "\33[1;255;0;0t",
      "\33[s",    "\33[u",    "\33[K",   "\33[2J",  "\33[0J",      "\33[1J",
      "\33[J",    "\33[m",    "\33[;m",  "\33]8;;", "\33P",        "\33_",
      "\33\\",    "\7",       "\33X"};
  // Below(19) leaves out the terminating null. A final added here is not drawn until that number
  // is raised in the three cases that use it.
  static const char finals[] = "ABCDHJKfmsuhltr@`~L";
  std::string out;
  // The last draw is added whole, so a stream can run past size, by at most 260 bytes when a text
  // of case 3 starts one byte short of it.
  while (out.size() < size) {
    switch (random.Below(12)) {
      case 0:
        out += pieces[random.Below(std::size(pieces))];
        break;
      case 1:
        out += "\33[" + Digits(random, 2) + ";" + Digits(random, 2) + finals[random.Below(19)];
        break;
      case 2:
        out += "\33[" + Digits(random, 4) + finals[random.Below(19)];
        break;
      // The lengths run from 44 to 53 or from 247 to 258. The second range lies on both sides of
      // art mode's edge, where a text of 252 bytes is still carried out and one of 253 is printed.
      case 3: {
        // A parameter text about the limit of one mode or the other.
        const unsigned length = random.Below(2) ? 44 + random.Below(10) : 247 + random.Below(12);
        std::string p;
        while (p.size() < length)
          p += random.Below(4) ? static_cast<char>('0' + random.Below(10)) : ';';
        out += "\33[" + p + (random.Below(2) ? "m" : "H");
        break;
      }
      case 4:
        out += Digits(random, 3);
        break;
      case 5:
        out += finals[random.Below(19)];
        break;
      case 6:
        out += static_cast<char>(7 + random.Below(7));
        break;
      // Up to five values from 0 to 49 come before a last one from 0 to 47, so 38 and 48 can stand
      // before too few values, or before values that name no colour form.
      case 7: {
        std::string sgr = "\33[";
        for (unsigned i = random.Below(6); i > 0; --i)
          sgr += std::to_string(random.Below(50)) + ";";
        out += sgr + std::to_string(random.Below(48)) + "m";
        break;
      }
      // Draws 8 to 11 land here, a third of the total: 1 to 40 raw bytes, nulls and stray ESCs
      // among them.
      default:
        for (unsigned i = 1 + random.Below(40); i > 0; --i)
          out += static_cast<char>(random.Below(256));
    }
  }
  return out;
}

std::vector<std::string> CorpusFiles() {
  const fs::path root = KRV_CORPUS_DIR;
  std::vector<std::string> files;
  std::error_code error;
  // With the error code a missing directory gives an empty list instead of an exception, and the
  // corpus test then skips itself.
  if (!fs::is_directory(root, error)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    if (path.filename() == "MANIFEST.tsv" || path.extension() == ".md") continue;
    files.push_back(path.string());
  }
  // Directory iteration has no fixed order, and the emulator's state carries from file to file, so
  // the sort keeps a failure at the same file from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The first difference between two records, in words; empty when none.
std::string Difference(const ReplayRecord& block, const ReplayRecord& byte) {
  for (int i = 0; i < ScreenBytes; ++i)
    if (block.screen[i] != byte.screen[i]) {
      std::ostringstream text;
      // Each cell is two bytes, character then attribute, and positions are given from 1. With 80
      // columns, byte 163 belongs to cell 81, which is reported as the attribute of (2, 2).
      text << "cell (" << i / 2 % TextColumns + 1 << ", " << i / 2 / TextColumns + 1 << ") "
           << (i % 2 ? "attribute" : "character") << " " << int{block.screen[i]} << " in blocks, "
           << int{byte.screen[i]} << " byte by byte";
      return text.str();
    }
  std::ostringstream text;
  // Writes only while the text is still empty, so the first differing field wins and the order of
  // the calls below decides which one is named.
  const auto field = [&text](const char* name, auto a, auto b) {
    // Small numbers print as numbers, not as characters.
    const auto shown = [](auto v) {
      if constexpr (std::is_integral_v<decltype(v)>)
        return +v;
      else
        return v;
    };
    if (a != b && text.tellp() == 0)
      text << name << " " << shown(a) << " in blocks, " << shown(b) << " byte by byte";
  };
  field("cursor column", block.cursorColumn, byte.cursorColumn);
  field("cursor row", block.cursorRow, byte.cursorRow);
  for (int i = 0; i < 4; ++i) field("window", block.window[i], byte.window[i]);
  field("attribute", block.attribute, byte.attribute);
  field("iCE colours", block.iceColours, byte.iceColours);
  field("pending length", block.pendingLength, byte.pendingLength);
  // Only the bytes within the pending length are compared. If the lengths differ, the line above
  // has already been written and this one adds nothing.
  field("pending", std::string(reinterpret_cast<const char*>(block.pending), block.pendingLength),
        std::string(reinterpret_cast<const char*>(byte.pending), byte.pendingLength));
  field("Foreground", block.foreground, byte.foreground);
  field("Background", block.background, byte.background);
  field("Bold", block.bold, byte.bold);
  field("Blink", block.blink, byte.blink);
  field("Reverse", block.reverse, byte.reverse);
  field("AttrChanged", block.attrChanged, byte.attrChanged);
  field("SavedRow", block.savedRow, byte.savedRow);
  field("SavedColumn", block.savedColumn, byte.savedColumn);
  field("beeps", block.beeps, byte.beeps);
  field("tone calls", block.toneCalls, byte.toneCalls);
  field("tone", block.toneHz, byte.toneHz);
  field("virtual time", block.now, byte.now);
  return text.str();
}

std::vector<ReplayRecord> Replay(const char* binary, const char* mode, const std::string& list) {
  const CommandResult run = RunCommand(binary, {mode, list}, {});
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
  // After a failed run the caller's check of the record count stops the comparison.
  EXPECT_EQ(run.code, 0) << binary << ": " << run.errors;
  EXPECT_EQ(run.output.size() % sizeof(ReplayRecord), 0u) << binary;
  std::vector<ReplayRecord> records(run.output.size() / sizeof(ReplayRecord));
  // The output is the records' raw bytes, one after another, so this test and both replay programs
  // must agree on the layout of ReplayRecord. The division above drops a partial record, which
  // keeps the copy within the output.
  std::memcpy(records.data(), run.output.data(), records.size() * sizeof(ReplayRecord));
  return records;
}

// Both builds over the files, in both modes, compared after every file.
void ExpectBlocksPlayAsBytes(const std::vector<std::string>& files) {
  TempDir dir;
  const std::string list = dir.Path() + "/files";
  {
    // The inner scope closes the stream, and so flushes the list, before a replay program opens
    // it.
    std::ofstream out(list);
    for (const std::string& file : files) out << file << '\n';
  }
  for (const char* mode : {"plain", "art"}) {
    SCOPED_TRACE(mode);
    const std::vector<ReplayRecord> blocks = Replay(ANSI_REPLAY, mode, list);
    const std::vector<ReplayRecord> bytes = Replay(ANSI_REPLAY_BYTE_BY_BYTE, mode, list);
    // The counts are checked before the loop indexes by file, because a replay that stops at a
    // file it cannot read writes fewer records than there are files.
    ASSERT_EQ(blocks.size(), files.size());
    ASSERT_EQ(bytes.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string difference = Difference(blocks[i], bytes[i]);
      // The first file that differs is the one to look at; the rest follow
      // from it.
      ASSERT_EQ(difference, "") << "after " << files[i] << " (file " << i + 1 << " of "
                                << files.size() << ")";
    }
  }
}

TEST(AnsiBlocks, TheCorpusPlaysInBlocksAsByteByByte) {
  const std::vector<std::string> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << KRV_CORPUS_DIR;
  ExpectBlocksPlayAsBytes(files);
}

TEST(AnsiBlocks, RandomStreamsPlayInBlocksAsByteByByte) {
  TempDir dir;
  // The fixed seed makes the same 400 streams on every run, so a failure can be repeated.
  Random random(0x414E5349424C4Bu);
  std::vector<std::string> files;
  for (int i = 0; i < 400; ++i) {
    files.push_back(dir.Path() + "/stream" + std::to_string(i));
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is played. Binary mode keeps line feeds from being translated on platforms that do so.
    std::ofstream(files.back(), std::ios::binary) << RandomStream(random, 512 + random.Below(8192));
  }
  ExpectBlocksPlayAsBytes(files);
}

}  // namespace
