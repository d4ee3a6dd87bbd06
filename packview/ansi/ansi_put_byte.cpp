// The escape sequence interpreter's collecting: ESC, "[" and the parameter
// text gathered into Pending until a final byte ends the sequence or a byte
// breaks it off. Bytes come one at a time or a block at once; a block takes
// a sequence that lies whole within it in place.

#include <array>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_commands.h"
#include "packview/ansi/ansi_surface.h"

namespace {

constexpr std::uint8_t Esc = 27;

// The build that the block's ways are checked against takes every byte of a
// block alone.
constexpr bool ByteByByte = KRV_ANSI_BYTE_BY_BYTE;

// A parameter text that makes Pending longer than the rules' limit is given
// up as text (docs/quirks.md): one of 49 bytes on the DOS screen.

// What each byte can be within a sequence.
enum ByteClass : std::uint8_t {
  Parameter = 1,     // a digit or ";"
  AnyCollected = 2,  // any parameter or intermediate byte, 0x20 to 0x3F
  Letter = 4,        // a command letter
  Final = 8,         // any final byte, 0x40 to 0x7E
};

constexpr auto ByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int b = 0x20; b <= 0x3F; ++b) classes[b] |= AnyCollected;
  for (int b = '0'; b <= '9'; ++b) classes[b] |= Parameter;
  classes[';'] |= Parameter;
  for (int b = 0x40; b <= 0x7E; ++b) {
    classes[b] |= Final;
    if (AnsiIsCommandLetter(static_cast<std::uint8_t>(b))) classes[b] |= Letter;
  }
  return classes;
}();

// With the strings rule, ESC ] (an operating system command), ESC P (a device control
// string), ESC X, ESC ^ and ESC _ begin a string that is consumed up to its
// terminator: ESC \, or BEL after ESC ]. Pending holds the ESC and the
// introducer while the string lasts, and one more ESC once an ESC is met in
// it; nothing of the string is kept (docs/quirks.md).
bool IsStringIntroducer(std::uint8_t b) {
  return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_';
}
bool InString() {
  return AnsiSurfaceRules().strings && Ansi.Pending.Length() >= 2 &&
         IsStringIntroducer(Ansi.Pending[1]);
}

void PutSequenceByte(std::uint8_t b);

// A byte of a string: an ESC within it ends it, with "\" as its terminator
// or else as the start of the next sequence.
[[gnu::noinline]] void PutStringByte(std::uint8_t b) {
  if (Ansi.Pending.Length() == 3) {
    Ansi.Pending.Clear();
    if (b == '\\') return;
    Ansi.Pending.Append(Esc);
    PutSequenceByte(b);
  } else if (b == Esc) {
    Ansi.Pending.Append(b);
  } else if (b == 7 && Ansi.Pending[1] == ']') {
    Ansi.Pending.Clear();
  }
}

// With nothing pending, only drawn on either surface: neither ESC nor 7 to
// 13 nor 26.
bool IsGlyph(std::uint8_t b) { return static_cast<unsigned>(b - 7) > 6 && b != Esc && b != 26; }

// Collected into Pending.
std::uint8_t Collected() { return AnsiSurfaceRules().anyFinalByte ? AnyCollected : Parameter; }
// Ends a sequence rather than breaking it off.
std::uint8_t Ending() { return AnsiSurfaceRules().anyFinalByte ? Final : Letter; }
std::size_t Limit() { return AnsiSurfaceRules().pendingLimit; }

// The bytes collected so far, then t, appear on the screen as text. Rare,
// and out of line like the commands, so that collecting a sequence byte
// needs no stack frame.
[[gnu::noinline]] void Abandon() {
  AnsiEmitText(Ansi.Pending);
  Ansi.Pending.Clear();
}

[[gnu::noinline]] void Abandon(std::uint8_t t) {
  Abandon();
  AnsiEmit(t);
}

[[gnu::noinline]] void EndPendingSequence(std::uint8_t final) {
  AnsiEndSequence(final, Ansi.Pending.View().substr(2));
  Ansi.Pending.Clear();
}

// A byte that starts, extends, ends or breaks off a sequence.
void PutSequenceByte(std::uint8_t b) {
  const std::size_t length = Ansi.Pending.Length();
  if (length == 0) {
    Ansi.Pending.Append(b);  // ESC: every other byte was emitted
  } else if (InString()) {
    PutStringByte(b);
  } else if (b == Esc) {
    Abandon(b);
  } else if (length == 1) {
    if (b == '[' || (AnsiSurfaceRules().strings && IsStringIntroducer(b)))
      Ansi.Pending.Append(b);
    else
      Abandon(b);
  } else if (ByteClasses[b] & Collected()) {
    Ansi.Pending.Append(b);
    if (Ansi.Pending.Length() > Limit()) Abandon();
  } else if (ByteClasses[b] & Ending()) {
    EndPendingSequence(b);
  } else {
    Abandon(b);
  }
}

// A sequence collected byte by byte, up to its end or the block's.
const std::uint8_t* FinishPending(const std::uint8_t* at, const std::uint8_t* end) {
  while (at < end && !Ansi.Pending.Empty()) PutSequenceByte(*at++);
  return at;
}

// At an ESC with nothing pending: a sequence that ends within the block,
// short enough that Pending would have held it, is carried out where it
// lies, as collecting it would have; otherwise only the ESC is taken and
// the rest goes byte by byte. Returns the first byte not taken.
const std::uint8_t* PutSequenceInPlace(const std::uint8_t* at, const std::uint8_t* end) {
  const std::uint8_t* parameters = at + 2;
  if (end - at > 2 && at[1] == '[') {
    const std::uint8_t collected = Collected();
    // Pending holds at most Limit() bytes, so the final byte lies no further.
    const std::uint8_t* stop =
        end - at > static_cast<std::ptrdiff_t>(Limit()) ? at + Limit() + 1 : end;
    if (const std::uint8_t* next = AnsiPutShortRendition(parameters, stop)) return next;
    const std::uint8_t* final = parameters;
    std::uint8_t common = Parameter;  // what every collected byte is
    for (; final < stop && (ByteClasses[*final] & collected); ++final)
      common &= ByteClasses[*final];
    if (final < stop && (ByteClasses[*final] & Ending())) {
      const std::string_view text(reinterpret_cast<const char*>(parameters),
                                  static_cast<std::size_t>(final - parameters));
      // Colour changes of the other shapes (an empty or a long parameter)
      // are told apart here too.
      if (*final == 'm' && common == Parameter)
        AnsiSelectGraphicRendition(text);
      else
        AnsiEndSequence(*final, text);
      return final + 1;
    }
  }
  PutSequenceByte(Esc);
  return FinishPending(at + 1, end);
}

}  // namespace

// Most bytes of art arrive with no sequence pending and go straight to
// AnsiEmit; flattening pulls its drawing path, and the console's, in here.
[[gnu::flatten]] void AnsiPutByte(std::uint8_t b) {
  if (Ansi.Pending.Empty() && b != Esc) [[likely]]
    AnsiEmit(b);
  else
    PutSequenceByte(b);
}

[[gnu::flatten]] void AnsiPutBytes(const std::uint8_t* bytes, std::size_t count) {
  const std::uint8_t* const end = bytes + count;
  if constexpr (ByteByByte) {
    for (; bytes < end; ++bytes) AnsiPutByte(*bytes);
    return;
  }
  bytes = FinishPending(bytes, end);
  while (bytes < end) {
    const std::uint8_t b = *bytes;
    if (IsGlyph(b)) {
      // Most runs are a single byte, which the console draws fastest alone.
      const std::uint8_t* run = bytes + 1;
      while (run < end && IsGlyph(*run)) ++run;
      if (run == bytes + 1)
        AnsiEmit(b);
      else
        AnsiEmitGlyphs(bytes, static_cast<std::size_t>(run - bytes));
      bytes = run;
    } else if (b == Esc) {
      bytes = PutSequenceInPlace(bytes, end);
    } else {
      AnsiEmit(b);
      ++bytes;
    }
  }
}
