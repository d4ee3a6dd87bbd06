// Real art files through the emulator, byte by byte: whatever they hold, the
// cursor stays on the screen, the pending sequence stays within its limit
// and the console window stays the whole screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/ansi/ansi_fixture.h"

namespace {

namespace fs = std::filesystem;

using AnsiCorpus = AnsiTest;

std::vector<fs::path> CorpusFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    if (path.filename() == "MANIFEST.tsv" || path.extension() == ".md") continue;
    files.push_back(path);
  }
  // Directory order is unspecified, so sorting keeps the order of files the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(AnsiCorpus, EveryFileKeepsTheCursorOnTheScreenAndPendingWithinItsLimit) {
  const fs::path root = KRV_CORPUS_DIR;
  // A missing corpus skips the test, but one that is there without files to play fails it.
  if (!fs::is_directory(root)) GTEST_SKIP() << "no corpus at " << root;
  const std::vector<fs::path> files = CorpusFiles(root);
  ASSERT_FALSE(files.empty());
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Each file starts from a fresh state, so a failure belongs to that file alone.
    Fresh();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      AnsiPutByte(static_cast<std::uint8_t>(bytes[i]));
      // Pc counts the cursor from 0, so columns 0 to 79 are valid here. The limit of 50 is ESC, [
      // and 48 parameter bytes.
      if (Pc.cursorColumn < 0 || Pc.cursorColumn >= TextColumns || Pc.cursorRow < 0 ||
          Pc.cursorRow >= TextRows || Ansi.Pending.Length() > 50) {
        ADD_FAILURE() << path << " at byte " << i << ": cursor " << Pc.cursorColumn << ","
                      << Pc.cursorRow << ", pending " << Ansi.Pending.Length();
        // This leaves only the byte loop: the window check and the remaining files still run.
        break;
      }
    }
    const ConsoleWindow w = CurrentWindow();
    EXPECT_TRUE(w.left == 1 && w.top == 1 && w.right == 80 && w.bottom == 25) << path;
  }
}

}  // namespace
