// tools/check_includes keeps the virtual PC free of the hosts: run on a
// small tree of its own, it names every file outside the host, the two
// main.cpp and the tests that includes a host header, and only those.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string Check = std::string(KRV_SOURCE_DIR) + "/tools/check_includes";

CommandResult RunCheck(const std::string& root) {
  return RunCommand(Check, {root}, {"PATH=/usr/bin:/bin"});
}

TEST(IncludeBoundary, EveryFileThatReachesIntoAHostIsNamedOnALineOfItsOwn) {
  struct File {
    const char* path;
    const char* text;
  };
  const File files[] = {
      // Outside the host: refused.
      {"platform/pc/text_console.cpp", "#include \"platform/seam/front_end.h\"\n#include \"platform/host/terminal/terminal.h\"\n"},
      {"platform/winttt/frames.cpp", "#include <cstdio>\n  #  include <SDL.h>\n"},
      {"packview/picker/entry_list.cpp", "#include <sys/stat.h>\n#include <dirent.h>\n"},
      {"appgen/menu.cpp", "#include \"platform/host/host.h\"\n"},
      {"tools/art_source/crunch.cpp", "#include <zlib.h>\n"},
      {"platform/pc/modem_line.h", "#include <termios.h>\n"},
      // Outside the host, but nothing of a host: let through.
      {"platform/pc/virtual_pc.cpp", "#include <cstring>\n#include \"platform/pc/virtual_pc.h\"\n"},
      {"platform/dos/dos_files.cpp", "// The host's platform/host/drives/directory_drive.h does the file calls.\n"},
      {"packview/sauce/sauce.h", "#include <filesystem>\n#include \"platform/seam/drive.h\"\n"},
      // The host, the two programs' entries and the tests: let through.
      {"platform/host/window/window.cpp", "#include <SDL.h>\n#include <unistd.h>\n"},
      {"appgen/main.cpp", "#include \"platform/host/host.h\"\n"},
      {"packview/shell/main.cpp", "#include \"platform/host/host.h\"\n"},
      {"tests/support/png_reader.cpp", "#include <png.h>\n"},
      {"bench/window_bench.cpp", "#include \"platform/host/window/window.h\"\n"},
      {"fuzz/vga_font_fuzz.cpp", "#include \"platform/host/picture/vga_font.h\"\n"},
      {"build/release/generated/menu_screen.cpp", "#include \"platform/host/host.h\"\n"},
  };
  TempDir tree;
  for (const File& file : files) {
    const fs::path path = fs::path(tree.Path()) / file.path;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << file.text;
  }
  const CommandResult result = RunCheck(tree.Path());
  EXPECT_EQ(result.code, 1) << result.errors;
  const char* only = ", which only platform/host/, the two main.cpp and the tests may\n";
  EXPECT_EQ(result.output, std::string("appgen/menu.cpp: includes \"platform/host/host.h\"") + only +
                               "packview/picker/entry_list.cpp: includes <sys/stat.h>" + only +
                               "platform/pc/modem_line.h: includes <termios.h>" + only +
                               "platform/pc/text_console.cpp: includes \"platform/host/terminal/terminal.h\"" + only +
                               "platform/winttt/frames.cpp: includes <SDL.h>" + only +
                               "tools/art_source/crunch.cpp: includes <zlib.h>" + only);
}

TEST(IncludeBoundary, TheProjectKeepsToIt) {
  const CommandResult result = RunCheck(KRV_SOURCE_DIR);
  EXPECT_EQ(result.code, 0) << result.output << result.errors;
  EXPECT_EQ(result.output, "");
}

}  // namespace
