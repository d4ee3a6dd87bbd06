// Pictures made with standard error on a terminal: the progress line is
// redrawn in place while a pack renders, and the last line counts what was
// written, failed and passed over; the terminal's own settings are never
// touched, since no screen is started.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/terminal/pty_terminal.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;

// A script that runs packview with these arguments on the terminal.
std::string Wrapped(const TempDir& dir, const std::string& arguments) {
  const std::string script = dir.Path() + "/run";
  std::ofstream(script) << "#!/bin/sh\nexec " << Packview << " " << arguments << "\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

TEST(PicturesOnATerminal, AProgressLineAndACountAtTheEnd) {
  TempDir pack, out, scripts;
  for (int i = 0; i < 8; ++i)
    WriteFileBytes(pack.Path() + "/P" + std::to_string(i) + ".ANS", "piece");
  WriteFileBytes(pack.Path() + "/LOGO.ANS", "\x89PNG\r\n\x1a\n");
  struct Case {
    const char* options;
    bool progress;
  };
  for (const Case& c : {Case{"", true}, Case{"-q", false}}) {
    SCOPED_TRACE(c.options);
    PtyTerminal terminal(Wrapped(scripts, std::string(c.options) + " --jobs 2 --png " + out.Path() +
                                              " " + pack.Path()),
                         {"TERM=xterm"}, 80, 24);
    const termios& before = terminal.SettingsBefore();
    EXPECT_EQ(terminal.Wait(), 0);
    const std::string& shown = terminal.Output();
    if (c.progress) {
      EXPECT_NE(shown.find("] 9/9 "), std::string::npos) << shown;
      EXPECT_NE(shown.find("\r\x1b[K"), std::string::npos) << "the line is redrawn in place";
      EXPECT_TRUE(shown.ends_with("packview: 8 written, 0 failed, 1 not art\r\n")) << shown;
    } else {
      EXPECT_EQ(shown, "");
    }
    EXPECT_TRUE(SameSettings(terminal.Settings(), before));
    EXPECT_TRUE(fs::exists(out.Path() + "/P7.ANS.png"));
  }
}

}  // namespace
