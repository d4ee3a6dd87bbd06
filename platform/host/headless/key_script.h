#pragma once
// The key script of the headless front-end: tokens separated by white space,
// each one thing the user does. A stream is read only as far as the tokens
// asked for, so the script may come from a pipe written step by step.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/virtual_pc.h"

// The exit code of a run whose key script cannot be read or holds a
// malformed token.
inline constexpr int KeyScriptError = 2;

struct ScriptStep {
  enum class Kind {
    Keys,
    Break,
    MouseMove,
    MouseLeft,
    MouseRight,
    WheelUp,
    WheelDown,
    WheelLeft,
    WheelRight,
    Wait
  };
  Kind kind = Kind::Keys;
  std::vector<KeyStroke> keys;  // Keys: one per key, in order (text may give none)
  int dx = 0;                   // MouseMove: columns and rows, signed
  int dy = 0;
  std::uint64_t ms = 0;  // Wait: milliseconds of virtual time
};

// The longest wait:MS a script may ask for, a day.
inline constexpr std::uint64_t MostWaitMs = 86400000;

// The longest token read: a longer one is malformed, so that a script with
// no white space (a device of zeros, say) cannot grow one without end
// (docs/quirks.md).
inline constexpr std::size_t MostTokenBytes = 65536;

// Turns one token into its step; false when the token means nothing.
bool ParseScriptToken(std::string_view token, ScriptStep& step);

class KeyScript {
 public:
  enum class Result { Step, End, Malformed };

  explicit KeyScript(std::string text);
  explicit KeyScript(std::FILE* stream);  // takes ownership
  KeyScript(KeyScript&& other) noexcept;
  KeyScript& operator=(KeyScript&&) = delete;
  ~KeyScript();

  // Reads the next token. On Malformed, BadToken() names it: a token longer
  // than MostTokenBytes by its start, the bytes that do not print as \xNN.
  Result Next(ScriptStep& step);
  const std::string& BadToken() const { return badToken_; }

  // Parses the whole rest of the script now, so that a bad token is found
  // before the run begins; the steps are then handed out one by one. False
  // when a token is malformed.
  bool Preload();
  // The step Next would give, when the script is preloaded and holds one;
  // null otherwise (a stream is not read ahead).
  const ScriptStep* PeekPreloaded() const;
  // Whether the script is preloaded and every step of it handed out.
  bool UsedUp() const { return isPreloaded_ && nextPreloaded_ == preloaded_.size(); }

 private:
  int NextChar();
  Result ReadToken(std::string& token);

  std::string text_;
  std::size_t position_ = 0;
  std::FILE* stream_ = nullptr;
  std::vector<ScriptStep> preloaded_;
  std::size_t nextPreloaded_ = 0;
  bool isPreloaded_ = false;
  std::string badToken_;
};
