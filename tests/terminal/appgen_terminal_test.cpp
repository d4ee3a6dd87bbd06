// The generator in a real terminal: a tmux pane of 80 x 25 runs appgen on
// the terminal front-end; the request form is filled in as a user types it,
// the pane shows what the headless front-end shows for the same keys, the
// file is the one the tables lay out, and "4" leaves the terminal as it was.

#include <gtest/gtest.h>


#include "tests/appgen/expected_forms.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/terminal/tmux_session.h"

namespace {

const std::string Appgen = APPGEN;

TEST(AppgenTerminal, ARequestFilledInAtTheKeyboardIsWrittenAndTheTerminalPutBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const ExpectedForm& form = ExpectedForms()[2];
  const std::vector<std::string> answers = {
      "Cinder Hollow",   "Nightjar", "", "(313)555-0142", "14400", "", "Mystic 1.12", "",
      "FidoNet, KRVnet", "",         "", "Soon & fast?",  ""};
  ASSERT_EQ(answers.size(), form.fields.size());

  // The same keys headless: the screen at the last Enter, the form filled in.
  std::string script = "\"3\"";
  for (const std::string& answer : answers)
    script += (answer.empty() ? "" : " \"" + answer + "\"") + " Enter";
  TempDir headless;
  ASSERT_EQ(RunProgram(Appgen,
                       {"KRV_FRONTEND=headless", "KRV_KEYS=" + script + " \"4\"",
                        "KRV_SNAPSHOTS=" + headless.Path() + "/snaps"},
                       nullptr, headless.Path()),
            0);
  const std::vector<Snapshot> snapshots = ReadSnapshots(headless.Path() + "/snaps");
  ASSERT_GE(snapshots.size(), 3u);
  const std::vector<std::string> menu = snapshots.front().TrimmedText();
  const std::vector<std::string> filled = snapshots[snapshots.size() - 3].TrimmedText();

  TempDir drive, settings;
  const std::string before = settings.Path() + "/before", after = settings.Path() + "/after";
  TmuxSession tmux(drive.Path(),
                   "stty -a > " + before + "; env KRV_FRONTEND=terminal COLORTERM=truecolor '" +
                       Appgen + "'; echo \"exit $?\"; stty -a > " + after + "; exec sleep 3600");
  std::vector<std::string> shown;
  const auto shows = [&](const std::vector<std::string>& expected) {
    return tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; },
                        &shown);
  };
  ASSERT_TRUE(shows(menu)) << "terminal:\n" << JoinRows(shown) << "headless:\n" << JoinRows(menu);
  tmux.Type("3");
  ASSERT_TRUE(tmux.WaitForText(
      "    *ANSi REQUEST FORM*       BBS Software (include version):..................."));
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (!answers[i].empty()) tmux.Type(answers[i]);
    if (i + 1 == answers.size()) {
      ASSERT_TRUE(shows(filled)) << "terminal:\n"
                                 << JoinRows(shown) << "headless:\n"
                                 << JoinRows(filled);
    }
    tmux.SendKeys({"Enter"});
  }
  ASSERT_TRUE(shows(menu)) << "back at the menu:\n" << JoinRows(shown);
  EXPECT_EQ(ReadFileBytes(drive.Path() + "/REQUEST.APP"), ExpectedFile(form, answers));
  EXPECT_EQ(ReadFileBytes(drive.Path() + "/REQUEST.APP"),
            ReadFileBytes(headless.Path() + "/REQUEST.APP"));

  tmux.Type("4");
  EXPECT_TRUE(tmux.WaitForText("exit 0")) << JoinRows(tmux.Screen());
  EXPECT_TRUE(
      tmux.WaitFor([&](const std::vector<std::string>&) { return !ReadFileBytes(after).empty(); }));
  EXPECT_EQ(ReadFileBytes(after), ReadFileBytes(before));
  EXPECT_EQ(tmux.Format("#{alternate_on} #{cursor_flag}"), "0 1");
}

}  // namespace
