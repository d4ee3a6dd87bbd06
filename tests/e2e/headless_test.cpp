// The headless contract, end to end: a real program on the platform, driven
// by key scripts, read back through its snapshots.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"

namespace {

// The program under test throughout. A key it has no command for is printed with its hex code on a
// row of its own, from row 2 on, so the row numbers expected below count printed keys; command
// keys such as "p" take no row.
const std::string Probe = CONSOLE_PROBE;

std::vector<std::string> Headless(const std::string& snapshots, const std::string& keys) {
  return {"KRV_FRONTEND=headless", "KRV_SNAPSHOTS=" + snapshots, "KRV_KEYS=" + keys};
}

// One palette entry, each part 0 to 0x3F. A call can stand inside EXPECT_EQ, where the commas of a
// bare braced list would split the macro's arguments.
std::array<std::uint8_t, 3> Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {r, g, b};
}

// A snapshot is taken as its token is, before the program acts on it, so the effect of token i
// first shows in s[i + 1]. Some checks look one snapshot later still, which holds because the
// state stays. The eleven tokens and the exit make twelve.
TEST(Headless, EverySnapshotFieldFollowsTheRun) {
  TempDir dir;
  const std::string snaps = dir.Path() + "/snaps";
  ASSERT_EQ(RunProgram(
                Probe,
                Headless(snaps,
                         "\"a\" Up \"p\" \"t\" \"b\" \"w\" \"h\" \"c\" key:DB:00 mouse:1,1 \"q\"")),
            0);
  const std::vector<Snapshot> s = ReadSnapshots(snaps);
  ASSERT_EQ(s.size(), 12u) << "one per token and one at the end";

  const Snapshot& first = s[0];
  EXPECT_EQ(first.reason, "key");
  EXPECT_EQ(first.timeMs, 0u);
  EXPECT_FALSE(first.exitCode);
  EXPECT_EQ(first.Row(1), "probe ready");
  // Row counts from 1 and drops the blanks at the end; text counts from 0 and keeps the row's full
  // width, hence the substr.
  EXPECT_EQ(first.text[0].substr(0, 11), "probe ready");
  // Column, row, then the first and last scan line of the cursor. The inner parentheses keep the
  // macro from splitting the list at its commas.
  EXPECT_EQ(std::vector<int>(first.cursor, first.cursor + 4), (std::vector<int>{1, 2, 6, 7}));
  EXPECT_EQ(std::vector<int>(first.window, first.window + 4), (std::vector<int>{1, 1, 80, 25}));
  EXPECT_EQ(first.attribute, 0x07);
  EXPECT_EQ(first.AttrAt(80, 25), 0x07);
  EXPECT_EQ(first.dac[1], Rgb(0, 0, 0x2A));
  // In the default palette bits 0 to 2 of the index add 0x2A to blue, green and red, and bits 3 to
  // 5 add 0x15. So 20, binary 010100, has red 0x2A and green 0x15, and 63 has 0x3F in all three.
  EXPECT_EQ(first.dac[20], Rgb(0x2A, 0x15, 0));
  EXPECT_EQ(first.dac[63], Rgb(0x3F, 0x3F, 0x3F));
  EXPECT_EQ(first.dac[64], Rgb(0, 0, 0));

  EXPECT_EQ(s[1].Row(2), "a key 61") << "each snapshot shows the screen as the key is pressed";
  // The length is given because the text starts with a NUL, which would otherwise end it at once.
  EXPECT_EQ(s[2].Row(3), std::string("\0 key 00", 8));
  EXPECT_EQ(s[2].CharAt(1, 3), 0x00);
  EXPECT_EQ(s[3].Row(4), "H key 48") << "Up gives 0, then its scan code";
  EXPECT_EQ(s[4].dac[1], Rgb(0x3F, 0, 0x15));
  EXPECT_EQ(s[5].tones, 1u);
  EXPECT_EQ(s[5].timeMs, 100u);
  EXPECT_EQ(s[6].beeps, 1u);
  // This comes to 7 * 1000 / 70 + 14 = 114. The pause ends at 100 ms, exactly on the seventh
  // retrace, so the wait runs on to the eighth, at 8/70 s or 114.3 ms.
  EXPECT_EQ(s[7].timeMs, 100u * 70 / 1000 * 1000 / 70 + 14) << "the next retrace starts at 1/70 s";
  EXPECT_EQ(s[8].cursor[2], 0x20);
  EXPECT_EQ(s[8].cursor[3], 0);
  // Background 1 in the high four bits, foreground 14 in the low four.
  EXPECT_EQ(s[9].attribute, 0x1E);
  // Row holds the character codes as the program wrote them, while text holds the same cells as
  // UTF-8.
  EXPECT_EQ(s[11].Row(5).substr(0, 1), "\xDB");
  EXPECT_EQ(s[11].text[4].substr(0, 3), "\u2588") << "the text rows are UTF-8 glyphs";
  EXPECT_EQ(s[11].AttrAt(1, 5), 0x1E);
  EXPECT_EQ(s[11].reason, "exit");
  EXPECT_EQ(s[11].exitCode, 0);
}

TEST(Headless, AKeyReadAfterTheLastTokenEndsTheRunWith124) {
  TempDir dir;
  EXPECT_EQ(RunProgram(Probe, Headless(dir.Path(), "\"x\"")), 124);
  const std::vector<Snapshot> s = ReadSnapshots(dir.Path());
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].reason, "exhausted");
  EXPECT_EQ(s[1].exitCode, 124);
  EXPECT_EQ(s[1].Row(2), "x key 78");
}

TEST(Headless, TheProgramsExitCodeIsPassedOnAndRecorded) {
  TempDir dir;
  EXPECT_EQ(RunProgram(Probe, Headless(dir.Path(), "\"e\"")), 42);
  const std::vector<Snapshot> s = ReadSnapshots(dir.Path());
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].exitCode, 42);
}

TEST(Headless, BreakWritesCaretCAndEndsWith255) {
  TempDir dir;
  EXPECT_EQ(RunProgram(Probe, Headless(dir.Path(), "\"a\" Break \"b\"")), 255);
  const std::vector<Snapshot> s = ReadSnapshots(dir.Path());
  ASSERT_EQ(s.size(), 3u) << "the key after the break is never taken";
  // The break is echoed where the cursor stood, on the row below "a key 61", and a new line
  // follows it.
  EXPECT_EQ(s[2].Row(3), "^C");
  EXPECT_EQ(s[2].cursor[1], 4);
  EXPECT_EQ(s[2].exitCode, 255);
}

TEST(Headless, ARunErrorStandsOnALineOfItsOwnAndEndsTheRunWithItsCode) {
  TempDir dir;
  ProgramRun run(Probe, Headless(dir.Path(), "\"l\""));
  EXPECT_EQ(run.Wait(), 5);
  EXPECT_EQ(run.Errors(), "console_probe: Runtime error 005 at 0ABC:0DEF.\n") << "no file failed";
  const std::vector<Snapshot> s = ReadSnapshots(dir.Path());
  ASSERT_EQ(s.size(), 2u);
  // 79 characters stop one short of the edge, so the row does not wrap and the carriage return
  // goes back to its start. A report written right there would cover the dots.
  EXPECT_EQ(s[1].Row(2), std::string(79, '.')) << "the row of text under the cursor is kept";
  EXPECT_EQ(s[1].Row(3), "Runtime error 005 at 0ABC:0DEF.");
  EXPECT_EQ(s[1].cursor[1], 4);
  EXPECT_EQ(s[1].exitCode, 5);
}

// Each bad token stands between good ones. Were the script checked only as it is read, Enter would
// leave a snapshot before the refusal.
TEST(Headless, MalformedScriptsAreRefusedAtStartNamingTheToken) {
  const char* bad[] = {"Bogus",   "\"open", "key:1:",    "key:100:1", "mouse:1",
                       "\"\\q\"", "\"a\"b", "mouse:x,1", "\"\\x4\"",  "enter"};
  for (const char* token : bad) {
    TempDir dir;
    std::string errors;
    EXPECT_EQ(RunProgram(Probe, Headless(dir.Path(), std::string("Enter ") + token + " \"q\""),
                         &errors),
              2)
        << token;
    EXPECT_NE(errors.find(token), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing ran: " << token;
  }
}

TEST(Headless, AScriptFileIsCheckedWholeBeforeTheRun) {
  TempDir dir;
  const std::string script = dir.Path() + "/keys";
  // Capitals, because small letters such as "e" and "l" are commands that would end the probe.
  std::ofstream(script) << "\"HELLO WORLD\" \"QUOTE \\\" AND \\\\ AND \\x41\"\n\"q\"\n";
  const std::string snaps = dir.Path() + "/snaps";
  EXPECT_EQ(RunProgram(Probe, {"KRV_FRONTEND=headless", "KRV_KEYS_FILE=" + script,
                               "KRV_SNAPSHOTS=" + snaps}),
            0);
  const std::vector<Snapshot> s = ReadSnapshots(snaps);
  ASSERT_EQ(s.size(), 4u) << "a text token is taken once, its keys all queued";
  EXPECT_EQ(s[1].Row(2), "H key 48");
  // The two texts give 11 + 19 = 30 keys, rows 2 to 31 and the cursor on 32. The 25-row screen has
  // scrolled by 7, so the last key, on row 31, is now on row 24.
  EXPECT_EQ(s[2].Row(24), "A key 41");
  EXPECT_EQ(s[2].Row(18), "\\ key 5C");
  EXPECT_EQ(s[2].Row(12), "\" key 22");

  // "q" comes first, so a script read token by token would end with 0 before reaching the bad one.
  std::ofstream(script) << "\"q\" Nonsense\n";
  std::string errors;
  EXPECT_EQ(RunProgram(Probe, {"KRV_FRONTEND=headless", "KRV_KEYS_FILE=" + script}, &errors), 2);
  EXPECT_NE(errors.find("Nonsense"), std::string::npos);
}

TEST(Headless, APipeIsReadOnlyAsFarAsTheProgramAsks) {
  TempDir dir;
  const std::string fifo = dir.Path() + "/keys";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string snaps = dir.Path() + "/snaps";
  ProgramRun run(Probe,
                 {"KRV_FRONTEND=headless", "KRV_KEYS_FILE=" + fifo, "KRV_SNAPSHOTS=" + snaps});
  // Opening a FIFO for writing blocks until a reader has it open, so the program must already be
  // running. While this end stays open, an empty pipe means wait, not end of script.
  const int writer = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "\"a\"\n", 4), 4);
  // The program takes the token, draws, and then waits on the pipe.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(snaps + "/0001.txt") &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(std::filesystem::exists(snaps + "/0001.txt"));
  // Files count from 0001, which is s[0], taken with "a". The second may come only with another
  // token or the end; the sleep gives a wrong one time to appear.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(snaps + "/0002.txt"));
  ASSERT_EQ(::write(writer, "Bad!\n", 5), 5);
  ::close(writer);
  EXPECT_EQ(run.Wait(), 2) << "a bad token in a pipe ends the run when it is reached";
  EXPECT_NE(run.Errors().find("Bad!"), std::string::npos);
  const std::vector<Snapshot> s = ReadSnapshots(snaps);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].Row(2), "a key 61");
}

// wait:MS lets the next token come that long after the one before: taken
// at a wait point that passes it (here, inside the 100 ms pause of "t"),
// or with the time run on to it when the program waits for a key. A pipe
// is not read ahead, so there the pause passes without the token.
TEST(Headless, AWaitLetsTheNextTokenComeThatLongAfterTheOneBefore) {
  const std::string script = "\"t\" wait:40 \"b\" wait:500 \"q\"";
  TempDir dir;
  const std::string snaps = dir.Path() + "/snaps";
  ASSERT_EQ(RunProgram(Probe, Headless(snaps, script)), 0);
  const std::vector<Snapshot> whole = ReadSnapshots(snaps);
  ASSERT_EQ(whole.size(), 4u) << "no snapshot for a wait";
  EXPECT_EQ(whole[1].timeMs, 40u) << "taken inside the pause";
  EXPECT_EQ(whole[1].beeps, 0u);
  // The wait counts from when "b" was taken: 40 + 500. Through the pipe below "b" is taken at 100,
  // which makes it 600.
  EXPECT_EQ(whole[2].timeMs, 540u);
  EXPECT_EQ(whole[2].beeps, 1u) << "\"b\" was queued and read after the pause";

  TempDir piped;
  const std::string fifo = piped.Path() + "/keys";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A thread of its own, as the open blocks until the program reads and RunProgram returns only
  // once the program has ended.
  std::thread writer([&] { std::ofstream(fifo) << script; });
  const int code = RunProgram(Probe, {"KRV_FRONTEND=headless", "KRV_KEYS_FILE=" + fifo,
                                      "KRV_SNAPSHOTS=" + piped.Path() + "/snaps"});
  // Joined before the ASSERT, which may return: destroying a thread still joinable ends the whole
  // test process.
  writer.join();
  ASSERT_EQ(code, 0);
  const std::vector<Snapshot> s = ReadSnapshots(piped.Path() + "/snaps");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[1].timeMs, 100u) << "after the pause, its wait long past";
  EXPECT_EQ(s[2].timeMs, 600u);
}

TEST(Headless, WithoutAFrontEndTheProgramSaysSoAndEndsWith1) {
  for (const std::vector<std::string>& env :
       {std::vector<std::string>{}, std::vector<std::string>{"KRV_FRONTEND=nonsense"}}) {
    std::string errors;
    EXPECT_EQ(RunProgram(Probe, env, &errors), 1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
}

}  // namespace
