// docs/quirks.md stays tied to the code: every item names the source files
// where it stands, and each of them points back to the list.

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

const std::string Source = KRV_SOURCE_DIR;

// Each item of the list: a line "- ..." and the indented lines after it.
std::vector<std::string> Items(const std::string& text) {
  std::vector<std::string> items;
  std::istringstream lines(text);
  bool inItem = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("- ")) {
      items.push_back(line);
      inItem = true;
    } else if (inItem && line.starts_with("  ")) {
      items.back() += line;
    } else {
      inItem = false;
    }
  }
  return items;
}

TEST(QuirksList, EveryItemNamesTheSourceWhereItStandsAndThatSourcePointsBack) {
  const std::string list = ReadFileBytes(Source + "/docs/quirks.md");
  ASSERT_FALSE(list.empty());
  const std::vector<std::string> items = Items(list);
  EXPECT_GE(items.size(), 60u);
  const std::regex path(R"(`((?:[a-z_0-9]+/)+[a-z_0-9]+\.(?:cpp|h))`)");
  for (const std::string& item : items) {
    SCOPED_TRACE(item.substr(0, 72));
    int named = 0;
    for (std::sregex_iterator it(item.begin(), item.end(), path), end; it != end; ++it) {
      ++named;
      const std::string file = (*it)[1];
      const std::string code = ReadFileBytes(Source + "/" + file);
      EXPECT_FALSE(code.empty()) << file << " is not a source file of the project";
      EXPECT_NE(code.find("docs/quirks.md"), std::string::npos)
          << file << " does not point back to docs/quirks.md";
    }
    EXPECT_GT(named, 0) << "the item names no source file";
  }
}

}  // namespace
