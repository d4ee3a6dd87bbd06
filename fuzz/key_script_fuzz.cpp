// The key script reader over arbitrary text. The same text is read three
// ways, from memory, from a stream and preloaded, and all three must give the
// same steps and stop the same way; the whole text is also parsed as one
// token.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/key_script.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "key_script_fuzz: %s\n", what);
  std::abort();
}

bool SameStep(const ScriptStep& a, const ScriptStep& b) {
  if (a.kind != b.kind || a.dx != b.dx || a.dy != b.dy || a.ms != b.ms ||
      a.keys.size() != b.keys.size())
    return false;
  for (std::size_t i = 0; i < a.keys.size(); ++i)
    if (a.keys[i].character != b.keys[i].character || a.keys[i].scan != b.keys[i].scan)
      return false;
  return true;
}

void CheckStep(const ScriptStep& step) {
  if (step.kind == ScriptStep::Kind::MouseMove &&
      (step.dx < -1000 || step.dx > 1000 || step.dy < -1000 || step.dy > 1000))
    Fail("mouse movement beyond 1000 cells");
  if (step.kind != ScriptStep::Kind::Keys && !step.keys.empty())
    Fail("keys on a step that is not keys");
  if (step.ms > MostWaitMs) Fail("a wait beyond a day");
}

struct Reading {
  std::vector<ScriptStep> steps;
  KeyScript::Result last;
  std::string badToken;
};

Reading Drain(KeyScript& script) {
  Reading reading;
  ScriptStep step;
  while ((reading.last = script.Next(step)) == KeyScript::Result::Step) {
    CheckStep(step);
    reading.steps.push_back(step);
  }
  if (reading.last == KeyScript::Result::Malformed) {
    reading.badToken = script.BadToken();
    if (reading.badToken.empty()) Fail("malformed, but no token named");
  }
  return reading;
}

bool SameReading(const Reading& a, const Reading& b) {
  if (a.last != b.last || a.badToken != b.badToken || a.steps.size() != b.steps.size())
    return false;
  for (std::size_t i = 0; i < a.steps.size(); ++i)
    if (!SameStep(a.steps[i], b.steps[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  ScriptStep whole;
  if (ParseScriptToken(text, whole)) CheckStep(whole);

  KeyScript fromText(text);
  const Reading reading = Drain(fromText);

  if (size > 0) {
    // fmemopen reads the caller's buffer: give it a copy it may keep.
    std::string buffer = text;
    std::FILE* stream = ::fmemopen(buffer.data(), buffer.size(), "rb");
    if (!stream) Fail("fmemopen failed");
    KeyScript fromStream(stream);
    if (!SameReading(reading, Drain(fromStream))) Fail("a stream reads differently from memory");
  }

  KeyScript preloaded(text);
  const bool loaded = preloaded.Preload();
  if (loaded != (reading.last == KeyScript::Result::End)) Fail("Preload disagrees with reading");
  if (loaded) {
    if (!SameReading(reading, Drain(preloaded))) Fail("preloaded steps differ");
  } else if (preloaded.BadToken() != reading.badToken) {
    Fail("Preload names another malformed token");
  }
  return 0;
}
