// The application generator end to end: the real binary under the headless
// front-end in a start directory of the test's own, driven by key scripts,
// read back through its snapshots and the files it leaves.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/pc/virtual_pc.h"
#include "tests/appgen/expected_forms.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"

namespace {

const std::string Appgen = APPGEN;
const std::string Setpriv = "/usr/bin/setpriv";
// Root passes file mode checks, so the tests of unwritable files need another user to run as.
constexpr int Nobody = 65534;

// A fade is 75 steps of 10 ms; the menu or a form comes in after two.
constexpr std::uint64_t Redisplay = 1500;
// 7000 ms in all, each 750 being one fade of 75 steps. A run that quits at once therefore ends at
// 1500 + 7000 = 8500 ms.
constexpr std::uint64_t QuitMs = 750 + 750 + 4000 + 750 + 750;

// What a run leaves behind apart from its files. The snapshots stand in the order of the script's
// tokens, one for each token, taken before the token acts, and a last one at the exit.
struct AppgenRun {
  int exitCode;
  std::string errors;
  std::vector<Snapshot> snapshots;
};

// Runs appgen in drive with this key script; unprivileged runs it as a user
// for whom file modes count, even when the tests run as root.
AppgenRun RunAppgen(const std::string& drive, const std::string& keys, bool unprivileged = false) {
  // Snapshots and the wrapper script get directories of their own, so that DriveContents sees only
  // what the application left in drive.
  TempDir snaps;
  // The program may run as another user than the one who made this directory, and it still has to
  // write its snapshots here.
  std::filesystem::permissions(snaps.Path(), std::filesystem::perms::all);
  TempDir scriptDir;
  std::string binary = Appgen;
  // For an ordinary user file modes count already, and that user could not switch to another
  // anyway, so the wrapper is made for root alone.
  if (unprivileged && ::geteuid() == 0) {
    binary = scriptDir.Path() + "/run";
    // The stream is a temporary, closed at the end of this statement; the script is complete
    // before it is made executable and run. Its exec puts the application in the shell's place, so
    // the exit code and the error output are the application's own.
    std::ofstream(binary) << "#!/bin/sh\nexec " << Setpriv << " --reuid=" << Nobody
                          << " --regid=" << Nobody << " --clear-groups " << Appgen << "\n";
    std::filesystem::permissions(binary, std::filesystem::perms::owner_all);
  }
  AppgenRun run;
  run.exitCode =
      RunProgram(binary,
                 {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys, "KRV_SNAPSHOTS=" + snaps.Path()},
                 &run.errors, drive);
  run.snapshots = ReadSnapshots(snaps.Path());
  return run;
}

// A text token that types these bytes.
std::string Typed(const std::string& bytes) {
  // A space is escaped too, along with the quote, the backslash and bytes outside printable ASCII:
  // "a b" becomes "a\x20b".
  std::string token = "\"";
  for (const char c : bytes) {
    // Where char is signed, 0xFF would be negative and print as eight hex digits; as an unsigned
    // char it prints as two, and the escape fits its buffer.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      token += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      token += escape;
    }
  }
  return token + "\"";
}

// Menu key, then each answer and Enter.
std::string FormKeys(const ExpectedForm& form, const std::vector<std::string>& answers) {
  // An empty answer adds one token, Enter; any other adds two, the text and Enter. Tests that pick
  // a snapshot by number count on this. With fewer answers than fields the script stops with the
  // form still open.
  std::string keys = Typed(std::string(1, form.key));
  for (const std::string& answer : answers)
    keys += (answer.empty() ? "" : " " + Typed(answer)) + " Enter";
  return keys;
}

// An answer that fills the field, different in every field and rich in the
// characters that have colours of their own.
std::string FullAnswer(int field, int length) {
  // The pattern is entered at the answer's present size, not at its start: field 1 begins "1:e
  // Quick", field 10 "10: Quick". The final cut matters for a field shorter than its own number
  // and colon.
  const std::string pattern = "The Quick (brown) fox, & DOG - why? ok. ";
  std::string answer = std::to_string(field) + ":";
  while (static_cast<int>(answer.size()) < length)
    answer += pattern[answer.size() % pattern.size()];
  return answer.substr(0, length);
}

// One answer for every field of the form, empty ones included, so that the index of an answer is
// the index of its field.
std::vector<std::string> Answers(const ExpectedForm& form, bool full) {
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < form.fields.size(); ++i)
    answers.push_back(full ? FullAnswer(static_cast<int>(i + 1), form.fields[i].length) : "");
  return answers;
}

std::vector<std::string> DriveContents(const std::string& drive) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(drive))
    names.push_back(entry.path().filename());
  // A directory is listed in no particular order; sorting makes the result comparable with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// The colour a typed byte is echoed in.
std::uint8_t Echo(std::uint8_t key) {
  switch (key) {
    case '.':
      return 10;
    case '(':
    case ')':
      return 12;
    case '&':
      return 13;
    case ',':
      return 11;
    case '-':
      return 8;
    case '?':
      return 4;
    default:
      // The split is at "a": capitals, digits and control bytes are white (15), while small
      // letters and everything above them, 0x7F and 0xFF included, are light grey (7). The
      // punctuation with a colour of its own has been taken out by the cases before.
      return key < 0x61 ? 15 : 7;
  }
}

// Starts the virtual machine inside the test process and copies its palette, to compare with the
// one a snapshot recorded in the program's process.
std::array<std::array<std::uint8_t, 3>, 256> StartPalette() {
  StartMachine();
  std::array<std::array<std::uint8_t, 3>, 256> dac;
  for (int i = 0; i < 256; ++i) dac[i] = {Pc.dac[i][0], Pc.dac[i][1], Pc.dac[i][2]};
  return dac;
}

void ExpectScreen(const Snapshot& snapshot, const ScreenImage& image) {
  // The image holds character and attribute in turn, the snapshot keeps them in two arrays. Cell
  // 163 is reported as column 4, row 3. A failed ASSERT leaves this function at the first wrong
  // cell but does not end the calling test.
  for (int cell = 0; cell < 2000; ++cell) {
    ASSERT_EQ(snapshot.chars[cell], image[cell * 2])
        << "column " << cell % 80 + 1 << " row " << cell / 80 + 1;
    ASSERT_EQ(snapshot.attrs[cell], image[cell * 2 + 1])
        << "column " << cell % 80 + 1 << " row " << cell / 80 + 1;
  }
}

// The form's screen with these answers echoed into their fields.
ScreenImage Filled(const ExpectedForm& form, const std::vector<std::string>& answers) {
  // A copy, since the form's own screen is shared by the tests. Positions that no answer reaches
  // keep what that screen shows there.
  ScreenImage image = *form.screen;
  const auto put = [&image](int column, int row, std::uint8_t ch, std::uint8_t attr) {
    // Columns and rows count from 1: column 1 of row 17 is cell 16 * 80 = 1280, byte 2560.
    image[((row - 1) * 80 + column - 1) * 2] = ch;
    image[((row - 1) * 80 + column - 1) * 2 + 1] = attr;
  };
  // Only fields with an entry in answers get their brackets, so the list says how far the form has
  // come: {""} is a form just opened, waiting in its first field.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const ExpectedField& field = form.fields[i];
    put(field.column, field.row, '[', 14);
    // The length counts the positions between the brackets. A field of 78 from column 1 has its
    // brackets in columns 1 and 80.
    put(field.column + field.length + 1, field.row, ']', 14);
    for (std::size_t k = 0; k < answers[i].size(); ++k) {
      const auto ch = static_cast<std::uint8_t>(answers[i][k]);
      put(field.column + 1 + static_cast<int>(k), field.row, ch, Echo(ch));
    }
  }
  return image;
}

TEST(Appgen, FourAtTheFirstMenuPlaysTheFarewellAndTouchesNoFile) {
  TempDir drive;
  const AppgenRun run = RunAppgen(drive.Path(), "\"4\"");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(DriveContents(drive.Path()).empty());
  // One snapshot for the single token and one at the exit.
  ASSERT_EQ(run.snapshots.size(), 2u);

  const Snapshot& menu = run.snapshots[0];
  EXPECT_EQ(menu.timeMs, Redisplay) << "faded out and in before the first key";
  ExpectScreen(menu, MenuScreen);
  // The cursor array is column, row, first and last scan line. Bit 5 of the first scan line, 0x20,
  // switches the cursor off on VGA hardware.
  EXPECT_EQ(menu.cursor[2], 0x20) << "the cursor is hidden";
  EXPECT_EQ(menu.cursor[3], 0);
  EXPECT_EQ(menu.dac, StartPalette());
  EXPECT_EQ(menu.attribute & 0x70, 0) << "black background";

  const Snapshot& end = run.snapshots[1];
  EXPECT_EQ(end.reason, "exit");
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(end.timeMs, Redisplay + QuitMs) << "two fades each side of a 4-second bar";
  EXPECT_EQ(std::vector<int>(end.cursor, end.cursor + 4), (std::vector<int>{1, 1, 6, 7}));
  EXPECT_EQ(end.attribute, 0x07);
  EXPECT_EQ(end.dac, StartPalette());
  for (int cell = 0; cell < 2000; ++cell) {
    ASSERT_EQ(end.chars[cell], ' ');
    ASSERT_EQ(end.attrs[cell], 0x07);
  }
}

TEST(Appgen, AnyOtherByteAtTheMenuShowsItAgainAndAnExtendedKeyIsTwoBytes) {
  TempDir drive;
  // F1 is 0 and then ";"; the last key is 0 and then "4", which quits.
  const AppgenRun run = RunAppgen(drive.Path(), "\"5\" \"a\" Enter Esc Space F1 \"x\" key:00:34");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(DriveContents(drive.Path()).empty());
  // Counted in redisplays. The times jump from 6 to 8 because F1, the sixth token, sends two bytes
  // and each of them brings the menu back.
  const std::uint64_t times[] = {1, 2, 3, 4, 5, 6, 8, 9};
  ASSERT_EQ(run.snapshots.size(), 9u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE("key " + std::to_string(i + 1));
    EXPECT_EQ(run.snapshots[i].timeMs, times[i] * Redisplay) << "each byte shows the menu again";
    ExpectScreen(run.snapshots[i], MenuScreen);
  }
  // The last token's 0 costs the tenth redisplay, then its "4" quits: 15000 + 7000 = 22000 ms.
  EXPECT_EQ(run.snapshots[8].timeMs, 10 * Redisplay + QuitMs);
}

TEST(Appgen, ABreakEndsTheRunWithNothingPutBack) {
  TempDir drive;
  const AppgenRun run = RunAppgen(drive.Path(), "\"1\" \"ab\" Break");
  EXPECT_EQ(run.exitCode, 255);
  ASSERT_EQ(run.snapshots.size(), 4u);
  const Snapshot& end = run.snapshots.back();
  EXPECT_EQ(end.exitCode, 255);
  EXPECT_EQ(end.cursor[2], 0x20) << "the cursor stays hidden";
  // Offset 36 is column 37, the opening bracket of the first field. The ^C covers the third and
  // fourth positions, and the dot after it is the fifth, still untouched.
  EXPECT_EQ(end.Row(1).substr(36, 6), "[ab^C.")
      << "written where the cursor stood, after the typed text";
  EXPECT_TRUE(DriveContents(drive.Path()).empty());
}

TEST(Appgen, AnExtendedKeyWhoseScanCodeIsADigitChoosesThatForm) {
  TempDir drive;
  // The scan code 31 is hex, the byte of the character "1", so the second byte of this key picks
  // the artist form.
  const AppgenRun run = RunAppgen(drive.Path(), "key:00:31 Esc \"4\"");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.snapshots.size(), 4u);
  EXPECT_EQ(run.snapshots[1].timeMs, 3 * Redisplay)
      << "the 0 shows the menu again, then the artist form";
  // One empty answer stands for a form with only its first field opened.
  ExpectScreen(run.snapshots[1], Filled(ExpectedForms()[0], {""}));
  ExpectScreen(run.snapshots[2], MenuScreen);
}

TEST(Appgen, EachCompletedFormWritesItsFileByteForByte) {
  for (const ExpectedForm& form : ExpectedForms()) {
    SCOPED_TRACE(form.name);
    TempDir drive;
    const std::vector<std::string> answers = Answers(form, true);
    const AppgenRun run = RunAppgen(drive.Path(), FormKeys(form, answers) + " \"4\"");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The whole listing is compared, so a stray temporary or backup file fails the test too.
    EXPECT_EQ(DriveContents(drive.Path()), std::vector<std::string>{form.file});
    const std::string file = ReadFileBytes(drive.Path() + "/" + form.file);
    EXPECT_EQ(file, ExpectedFile(form, answers));

    // Full fields: 78 characters after "2>" make the longest line.
    std::size_t longest = 0;
    // Lines are measured without their CR LF, and the search resumes two bytes further on, after
    // the pair.
    for (std::size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      longest = std::max(longest, end - start);
    EXPECT_EQ(longest, 80u);
    EXPECT_EQ(file.find('\x1A'), std::string::npos) << "no end-of-file marker";

    // The menu key, then a text and an Enter per field; the last Enter's
    // snapshot shows the whole form filled in.
    const std::size_t fields = form.fields.size();
    // One token for the menu key, two for each field, one for the "4", and the exit: 14 fields
    // give 31 snapshots. Index 2 * fields is then the last Enter and the next index the "4" at the
    // menu.
    ASSERT_EQ(run.snapshots.size(), 2 * fields + 3);
    EXPECT_EQ(run.snapshots[1].timeMs, 2 * Redisplay);
    ExpectScreen(run.snapshots[1], Filled(form, {""}));
    ExpectScreen(run.snapshots[2 * fields], Filled(form, answers));
    EXPECT_EQ(run.snapshots[2 * fields].dac, StartPalette());
    ExpectScreen(run.snapshots[2 * fields + 1], MenuScreen);
    EXPECT_EQ(run.snapshots[2 * fields + 1].timeMs, 3 * Redisplay)
        << "typing takes no time; back to the menu";
  }
}

TEST(Appgen, EmptyAnswersWriteTheLabelsAlone) {
  // In the order of ExpectedForms. The sizes are written out so that the expected text is itself
  // held to a fixed number, not just to what the program wrote.
  const std::size_t sizes[] = {984, 987, 938};
  for (std::size_t i = 0; i < 3; ++i) {
    const ExpectedForm& form = ExpectedForms()[i];
    SCOPED_TRACE(form.name);
    TempDir drive;
    const std::vector<std::string> answers = Answers(form, false);
    const AppgenRun run = RunAppgen(drive.Path(), FormKeys(form, answers) + " \"4\"");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string file = ReadFileBytes(drive.Path() + "/" + form.file);
    EXPECT_EQ(file, ExpectedFile(form, answers));
    EXPECT_EQ(file.size(), sizes[i]);
  }
  // A label with an empty answer still ends its line, the last one included.
  EXPECT_TRUE(ExpectedFile(ExpectedForms()[2], Answers(ExpectedForms()[2], false))
                  .ends_with("\r\n3>\r\n4>\r\n"));
}

TEST(Appgen, EscInAnyFieldLeavesTheFileAsItWas) {
  // The text has no line end after its last line and closes with 0x1A, so a file that was opened
  // and written again would differ.
  const std::string earlier = "an earlier application\r\nkept byte for byte\x1A";
  for (const ExpectedForm& form : ExpectedForms())
    for (const bool existing : {false, true})
      for (const std::size_t field : {std::size_t{1}, form.fields.size()}) {
        SCOPED_TRACE(std::string(form.name) + (existing ? ", a file there" : ", no file") +
                     ", Esc in field " + std::to_string(field));
        TempDir drive;
        const std::string path = drive.Path() + "/" + form.file;
        if (existing) std::ofstream(path, std::ios::binary) << earlier;
        std::vector<std::string> answers = Answers(form, true);
        // Keeps the answers before the field under test. For field 1 none remain and the script
        // goes straight from the menu key to "typed" and Esc.
        answers.resize(field - 1);
        const AppgenRun run =
            RunAppgen(drive.Path(), FormKeys(form, answers) + " \"typed\" Esc \"4\"");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        if (existing) {
          EXPECT_EQ(ReadFileBytes(path), earlier);
        } else {
          EXPECT_TRUE(DriveContents(drive.Path()).empty());
        }
        // The last snapshot is the exit, the one before it is taken at the "4": Esc has led back
        // to the menu.
        ExpectScreen(run.snapshots[run.snapshots.size() - 2], MenuScreen);
      }
}

TEST(Appgen, ASecondApplicationReplacesTheFirst) {
  const ExpectedForm& form = ExpectedForms()[0];
  TempDir drive;
  std::vector<std::string> second;
  for (std::size_t i = 0; i < form.fields.size(); ++i)
    second.push_back("second " + std::to_string(i + 1));
  // The long answers go first, so that the second file is the shorter one and any tail left over
  // from the first would show.
  const AppgenRun run = RunAppgen(drive.Path(), FormKeys(form, Answers(form, true)) + " " +
                                                    FormKeys(form, second) + " \"4\"");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ReadFileBytes(drive.Path() + "/ARTIST.APP"), ExpectedFile(form, second));
}

TEST(Appgen, BackspaceRedrawsTheDotAndAFullFieldIgnoresMore) {
  const ExpectedForm& form = ExpectedForms()[1];  // site: field 5 is 5 long
  TempDir drive;
  const std::string keys =
      "\"2\""
      " Backspace Backspace \"A\" Enter"                   // 1: nothing to take back
      " \"abc\" Backspace \"d\" Enter"                     // 2: the third position again
      " \"xy\" Backspace Backspace Backspace \"z\" Enter"  // 3
      " Enter"                                             // 4
      " \"123456\" Enter"                                  // 5: one too many
      " Enter Enter Enter Enter Enter"                     // 6-10
      " " +
      Typed(std::string(78, 'w') + "XYZ") +
      " Enter"  // 11: 78 long
      " Enter Enter Enter Enter Enter Enter Enter \"4\"";
  const AppgenRun run = RunAppgen(drive.Path(), keys);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Entries not set below stay empty, as those fields get Enter alone. 18 is the number of fields
  // the script goes through.
  std::vector<std::string> answers(18);
  answers[0] = "A";
  answers[1] = "abd";
  answers[2] = "z";
  answers[4] = "12345";
  answers[10] = std::string(78, 'w');
  EXPECT_EQ(ReadFileBytes(drive.Path() + "/SITE.APP"), ExpectedFile(form, answers));

  // Uses at() for the snapshot, so that a run cut short throws an exception here and does not read
  // past the end of the list.
  const auto at = [&run](std::size_t snapshot, int column, int row) {
    const Snapshot& s = run.snapshots.at(snapshot);
    return std::pair<int, int>(s.CharAt(column, row), s.AttrAt(column, row));
  };
  // Snapshot n is taken at token n: at the "d", "ab" and a light blue dot.
  EXPECT_EQ(at(7, 56, 2), std::pair(int('a'), 7));
  EXPECT_EQ(at(7, 57, 2), std::pair(int('b'), 7));
  EXPECT_EQ(at(7, 58, 2), std::pair(int('.'), 9));
  EXPECT_EQ(at(8, 58, 2), std::pair(int('d'), 7));
  // At the "z": both positions dotted again.
  EXPECT_EQ(at(13, 42, 3), std::pair(int('.'), 9));
  EXPECT_EQ(at(13, 43, 3), std::pair(int('.'), 9));
  // At the Enter after "123456": five digits and the bracket untouched.
  const Snapshot& full = run.snapshots.at(17);
  // Offset 73 is column 74. Two brackets and five digits fill the row up to column 80; the "6" was
  // dropped and did not overwrite the bracket.
  EXPECT_EQ(full.Row(4).substr(73), "[12345]");
  EXPECT_EQ(full.AttrAt(80, 4), 14);
  const Snapshot& wide = run.snapshots.at(24);
  // The field takes the full width of the screen, so an extra letter accepted from "XYZ" would
  // land on the bracket in column 80.
  EXPECT_EQ(wide.Row(10), "[" + std::string(78, 'w') + "]");
  EXPECT_EQ(wide.AttrAt(80, 10), 14);
}

TEST(Appgen, EveryByteIsEchoedInTheColourOfItsKind) {
  // Fields 8 to 10 of the artist form take the bytes from 0x20 up, field 11
  // the control bytes that draw a glyph.
  std::string printable, controls;
  // An int counter, because a byte could never exceed 0xFF and the loop would not end.
  for (int b = 0x20; b <= 0xFF; ++b) printable += static_cast<char>(b);
  for (int b = 1; b < 0x20; ++b)
    if (b != 7 && b != 8 && b != 10 && b != 13 && b != 27) controls += static_cast<char>(b);
  // The 224 bytes from 0x20 up are split to fit fields of 78: 78, 78 and 68. The 26 control bytes
  // make the fourth row.
  const std::string rows[] = {printable.substr(0, 78), printable.substr(78, 78),
                              printable.substr(156), controls};
  std::string keys = "\"1\"";
  for (int i = 0; i < 7; ++i) keys += " Enter";
  for (const std::string& row : rows) keys += " " + Typed(row) + " Enter";
  TempDir drive;
  const AppgenRun run = RunAppgen(drive.Path(), keys + " Esc \"4\"");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The menu key, seven empty fields, then a text and an Enter for each of the four rows: 16
  // tokens come before the Esc, which is therefore snapshot 16.
  const Snapshot& s = run.snapshots.at(1 + 7 + 8);  // at the Esc in field 12
  for (int r = 0; r < 4; ++r)
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      const auto byte = static_cast<std::uint8_t>(rows[r][k]);
      SCOPED_TRACE("byte " + std::to_string(byte));
      // Column 1 holds the bracket, so the text starts in column 2; the four fields lie on rows 9
      // to 12.
      ASSERT_EQ(s.CharAt(2 + static_cast<int>(k), 9 + r), byte);
      ASSERT_EQ(s.AttrAt(2 + static_cast<int>(k), 9 + r), Echo(byte));
    }
  EXPECT_TRUE(DriveContents(drive.Path()).empty());
}

TEST(Appgen, ControlBytesAndExtendedKeysAreWrittenUnchanged) {
  const ExpectedForm& form = ExpectedForms()[0];
  TempDir drive;
  // The doubled backslashes pass the escapes on to the key script, which turns them into bytes.
  // Left and F1 each send a 0 and then their scan code, "K" and ";".
  std::string keys = "\"1\" \"\\x01\\x07\\x0A\\x09\" Left F1 \"\\x7F\\xFF\" Enter";
  for (int i = 1; i < 14; ++i) keys += " Enter";
  const AppgenRun run = RunAppgen(drive.Path(), keys + " \"4\"");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> answers(14);
  // The length is given because the answer contains two zero bytes, at the first of which a plain
  // C string would end.
  answers[0] = std::string("\x01\x07\x0A\x09\x00K\x00;\x7F\xFF", 10);
  EXPECT_EQ(ReadFileBytes(drive.Path() + "/ARTIST.APP"), ExpectedFile(form, answers));

  const Snapshot& s = run.snapshots.at(5);  // at the Enter of field 1
  EXPECT_EQ(s.beeps, 1u) << "7 beeps";
  // Bytes 7 and 10 keep the dot's shape but turn it white (15), the echo colour of their kind;
  // untouched dots are light blue (9).
  const std::pair<int, int> cells[] = {{0x01, 15}, {'.', 15},  {'.', 15}, {0x09, 15}, {0x00, 15},
                                       {'K', 15},  {0x00, 15}, {';', 15}, {0x7F, 7},  {0xFF, 7}};
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ((std::pair<int, int>(s.CharAt(38 + k, 1), s.AttrAt(38 + k, 1))), cells[k])
        << "position " << k + 1 << ": 7 and 10 draw nothing, the dot stays";
}

// One way of making the write fail. The modes are applied after the directory has got its
// contents, so a directory can be closed to writing and still hold what the case needs.
struct WriteFault {
  const char* what;
  std::filesystem::perms directory;
  bool readOnlyFile;
  bool directoryNamed;  // SITE.APP is a directory
};

TEST(Appgen, AnApplicationFileThatCannotBeWrittenEndsWithRuntimeError005) {
  using std::filesystem::perms;
  // An ordinary user needs no setpriv, as RunAppgen then starts the binary directly.
  if (::geteuid() == 0 && ::access(Setpriv.c_str(), X_OK) != 0)
    GTEST_SKIP() << "running as root without " << Setpriv << ": file modes cannot be tested";
  const WriteFault faults[] = {
      {"a read-only SITE.APP", perms::all, true, false},
      {"a directory that cannot be written",
       perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
           perms::others_read | perms::others_exec,
       false, false},
      {"a directory named SITE.APP", perms::all, false, true},
  };
  const std::string earlier = "earlier\r\n";
  const ExpectedForm& form = ExpectedForms()[1];
  for (const WriteFault& f : faults) {
    SCOPED_TRACE(f.what);
    TempDir drive;
    const std::string path = drive.Path() + "/SITE.APP";
    if (f.readOnlyFile) {
      std::ofstream(path, std::ios::binary) << earlier;
      std::filesystem::permissions(path,
                                   perms::owner_read | perms::group_read | perms::others_read);
    }
    if (f.directoryNamed) std::filesystem::create_directory(path);
    std::filesystem::permissions(drive.Path(), f.directory);

    // No "4" at the end: the run stops at the last Enter, when the file is to be written.
    const AppgenRun run = RunAppgen(drive.Path(), FormKeys(form, Answers(form, true)), true);
    EXPECT_EQ(run.exitCode, 5);
    // Only the start is compared, since the reason after the file name differs from case to case.
    EXPECT_TRUE(run.errors.starts_with("appgen: Runtime error 005 at 1B07:0041. (SITE.APP: "))
        << run.errors;
    ASSERT_FALSE(run.snapshots.empty());
    const Snapshot& last = run.snapshots.back();
    EXPECT_EQ(last.exitCode, 5);
    int reports = 0;
    // Each comparison adds 0 or 1. The row is not fixed here, but the report must stand on exactly
    // one.
    for (int row = 1; row <= 25; ++row)
      reports += last.Row(row).starts_with("Runtime error 005 at 1B07:0041.");
    EXPECT_EQ(reports, 1) << "on the screen, from the first column";
    EXPECT_EQ(last.cursor[2], 0x20) << "nothing is restored";
    if (f.readOnlyFile) {
      EXPECT_EQ(ReadFileBytes(path), earlier);
    }
    // In the other two cases SITE.APP itself is in the directory, so only this one can ask for an
    // empty listing.
    if (!f.readOnlyFile && !f.directoryNamed) {
      EXPECT_TRUE(DriveContents(drive.Path()).empty());
    }
  }
}

// The site form's last field starts in column 1 of row 17; SITE.APP is a
// directory, so the write fails with error 005 at the last Enter, the cursor
// wherever the last answer left it and the colour of its last character in
// force.
TEST(Appgen, TheRunTimeErrorReportTakesTheRowBelowAFieldInLightGrey) {
  const ExpectedForm& form = ExpectedForms()[1];
  // The rows 17, 18 and 19 below are derived from this place of the last field; if the form
  // changes, the test stops here and not at a puzzling difference later.
  ASSERT_EQ(form.fields.back().row, 17);
  ASSERT_EQ(form.fields.back().column, 1);
  struct Case {
    const char* what;
    std::string last;  // the last answer; the others are empty
  };
  // The three differ in where the cursor stands and which colour is in force at the error: at the
  // field's start, after a character in colour 8, and at the far end of the row.
  const Case cases[] = {
      {"an empty last answer, the cursor in column 1 of the field", ""},
      {"a dash, echoed in dark grey", "-"},
      {"the field filled", FullAnswer(18, form.fields.back().length)},
  };
  const std::string report = "Runtime error 005 at 1B07:0041.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir drive;
    // A directory cannot be opened as a file for writing even by root, so this test runs without
    // the change of user.
    std::filesystem::create_directory(drive.Path() + "/SITE.APP");
    std::vector<std::string> answers = Answers(form, false);
    answers.back() = c.last;
    const AppgenRun run = RunAppgen(drive.Path(), FormKeys(form, answers));
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.errors, "appgen: " + report + " (SITE.APP: is a directory)\n");
    // Guards the size() - 2 below, which would wrap round to a huge index if there were fewer than
    // two.
    ASSERT_GE(run.snapshots.size(), 2u);
    const Snapshot& before = run.snapshots[run.snapshots.size() - 2];  // at the last Enter
    const Snapshot& end = run.snapshots.back();
    ASSERT_EQ(end.exitCode, 5);
    ASSERT_EQ(before.cursor[1], 17);
    // Row 18 is cells 1360 to 1439. The values are widened to int so that a failure prints numbers
    // and not characters.
    const auto attributes = [](const Snapshot& s, int row) {
      return std::vector<int>(s.attrs.begin() + (row - 1) * 80, s.attrs.begin() + row * 80);
    };
    for (int row = 1; row <= 25; ++row) {
      // The report's own row is checked after the loop. Every other row must keep its text and
      // colours, which also shows that the screen did not scroll.
      if (row == 18) continue;
      EXPECT_EQ(end.Row(row), before.Row(row)) << "row " << row;
      EXPECT_EQ(attributes(end, row), attributes(before, row)) << "row " << row;
    }
    EXPECT_EQ(end.Row(18), report) << "the rest of its row blank";
    // All 80 cells, not just those under the text: the blanks after the report must be light grey
    // on black as well.
    EXPECT_EQ(attributes(end, 18), std::vector<int>(80, 0x07));
    // The report ends its line, which leaves the cursor in the first column of the row below.
    EXPECT_EQ(std::vector<int>(end.cursor, end.cursor + 2), (std::vector<int>{1, 19}));
  }
}

}  // namespace
