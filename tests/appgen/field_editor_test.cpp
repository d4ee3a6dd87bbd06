// What EditField hands back, which no screen shows: the answer on Esc, the
// Aborted flag that it only ever sets, and the 81-position buffer. The rest
// of its behaviour is tested end to end through the forms.

#include <gtest/gtest.h>

#include "appgen/field_editor.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

struct EditCase {
  const char* what;
  std::string keys;
  std::int16_t length;
  bool abortedBefore;
  std::string answer;
  bool abortedAfter;
};

class EditFieldTest : public VirtualPcTest {};

TEST_F(EditFieldTest, TheAnswerAndTheAbortedFlag) {
  const std::string full81(81, 'x');
  const EditCase cases[] = {
      {"Enter on an empty field", "Enter", 10, false, "", false},
      {"Enter leaves a set flag set", "\"ab\" Enter", 10, true, "ab", true},
      {"Esc keeps what was typed", "\"abc\" Esc", 10, false, "abc", true},
      {"Backspace takes back the last", "\"abc\" Backspace \"d\" Enter", 10, false, "abd", false},
      {"Backspace on an empty field", "Backspace Backspace \"z\" Enter", 10, false, "z", false},
      {"Ctrl+H, Ctrl+M and Ctrl+[", "\"ab\\x08c\\x0D\"", 10, false, "ac", false},
      {"Ctrl+[ is Esc", "\"q\\x1B\"", 10, false, "q", true},
      {"blanks at the end stay", "\" a  \" Enter", 10, false, " a  ", false},
      {"the whole buffer", "\"" + full81 + "yy\" Enter", 81, false, full81, false},
      {"a longer field keeps to the buffer", "\"" + full81 + "yyyy\" Enter", 90, false, full81,
       false},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.keys);
    CountedString<255> answer = "left over";
    bool aborted = c.abortedBefore;
    EditField(answer, 9, 1, 10, c.length, aborted);
    EXPECT_EQ(answer.View(), c.answer);
    EXPECT_EQ(aborted, c.abortedAfter);
  }
}

}  // namespace
