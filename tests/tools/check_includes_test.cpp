// tools/check_includes keeps the virtual PC free of the hosts: run on a
// small tree of its own, it names every file outside the host, the two
// main.cpp and the tests that includes a host header, and every file of
// the PC that reads the environment, writes to a standard stream or ends
// the process, and only those.

#include <cstddef>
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

struct File {
  const char* path;
  const char* text;
};

// The check's result on a tree holding these files.
template <std::size_t N>
CommandResult CheckTree(const File (&files)[N]) {
  TempDir tree;
  for (const File& file : files) {
    const fs::path path = fs::path(tree.Path()) / file.path;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << file.text;
  }
  return RunCheck(tree.Path());
}

TEST(IncludeBoundary, EveryFileThatReachesIntoAHostIsNamedOnALineOfItsOwn) {
  const File files[] = {
      // Outside the host: refused.
      {"platform/pc/text_console.cpp",
       "#include \"platform/seam/front_end.h\"\n#include \"platform/host/terminal/terminal.h\"\n"},
      {"platform/winttt/frames.cpp", "#include <cstdio>\n  #  include <SDL.h>\n"},
      {"packview/picker/entry_list.cpp", "#include <sys/stat.h>\n#include <dirent.h>\n"},
      {"appgen/menu.cpp", "#include \"platform/host/host.h\"\n"},
      {"tools/art_source/crunch.cpp", "#include <zlib.h>\n"},
      {"platform/pc/modem_line.h", "#include <termios.h>\n"},
      // Outside the host, but nothing of a host: let through.
      {"platform/pc/virtual_pc.cpp", "#include <cstring>\n#include \"platform/pc/virtual_pc.h\"\n"},
      {"platform/dos/dos_files.cpp",
       "// The host's platform/host/drives/directory_drive.h does the file calls.\n"},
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
  const CommandResult result = CheckTree(files);
  EXPECT_EQ(result.code, 1) << result.errors;
  const char* only = ", which only platform/host/, the two main.cpp and the tests may\n";
  EXPECT_EQ(result.output,
            std::string("appgen/menu.cpp: includes \"platform/host/host.h\"") + only +
                "packview/picker/entry_list.cpp: includes <sys/stat.h>" + only +
                "platform/pc/modem_line.h: includes <termios.h>" + only +
                "platform/pc/text_console.cpp: includes \"platform/host/terminal/terminal.h\"" +
                only + "platform/winttt/frames.cpp: includes <SDL.h>" + only +
                "tools/art_source/crunch.cpp: includes <zlib.h>" + only);
}

TEST(IncludeBoundary, EveryFileOfThePcThatDoesAHostsJobIsNamedWithItsFirstCall) {
  const File files[] = {
      // The PC: refused.
      {"platform/pc/modem_line.cpp", "  const char* setting = std::getenv(\"KRV_BAUD\");\n"},
      {"platform/dos/dos_memory.cpp", "x = getenv (\"KRV_FREE_MEMORY\");\n"},
      {"platform/seam/front_end.cpp", "  std::fprintf(stderr, \"%s\\n\", why);\n  std::exit(1);\n"},
      {"platform/seam/drive.h", "inline void Quit() { exit(2); }\n"},
      {"platform/winttt/frames.cpp", "  std::fwrite(text, 1, size, stdout);\n"},
      {"platform/winttt/cursor.cpp", "  std::cerr << \"no\";\n"},
      {"platform/pc/cp437.cpp", "  ::setenv(\"TERM\", \"dumb\", 1);\n"},
      {"platform/dos/run_error.cpp", "  std::printf(\"%s\", text);\n"},
      // The PC, but only speaking of them, or names that merely hold them: let through.
      {"platform/pc/virtual_pc.cpp",
       "// The host reads getenv(\"KRV_ICE\") and calls std::exit.\n"},
      {"platform/dos/dos_files.cpp",
       "  EndProgram(code);\n  Ending->End(code, line);\n  std::snprintf(text, 9, \"x\");\n"},
      {"platform/pc/text_console.cpp", "bool stdoutLike = IsExit(3);\n"},
      // The hosts, the programs and the tests: let through.
      {"platform/host/host.cpp",
       "  const char* s = std::getenv(\"KRV_FRONTEND\");\n  std::exit(1);\n"},
      {"platform/host/shared/host_process.cpp", "  std::fprintf(stderr, \"%s\\n\", line);\n"},
      {"tests/platform/modem_line_test.cpp", "  ::setenv(\"KRV_BAUD\", \"300\", 1);\n"},
  };
  const CommandResult result = CheckTree(files);
  EXPECT_EQ(result.code, 1) << result.errors;
  const char* only =
      ", which only a host may (the PC is handed its settings and ends through the seam)\n";
  EXPECT_EQ(result.output, std::string("platform/dos/dos_memory.cpp: uses getenv") + only +
                               "platform/dos/run_error.cpp: uses std::printf" + only +
                               "platform/pc/cp437.cpp: uses setenv" + only +
                               "platform/pc/modem_line.cpp: uses std::getenv" + only +
                               "platform/seam/drive.h: uses exit" + only +
                               "platform/seam/front_end.cpp: uses stderr" + only +
                               "platform/winttt/cursor.cpp: uses std::cerr" + only +
                               "platform/winttt/frames.cpp: uses stdout" + only);
}

TEST(IncludeBoundary, TheProjectKeepsToIt) {
  const CommandResult result = RunCheck(KRV_SOURCE_DIR);
  EXPECT_EQ(result.code, 0) << result.output << result.errors;
  EXPECT_EQ(result.output, "");
}

}  // namespace
