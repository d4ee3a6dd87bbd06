/*
 * Builds the host's title from a name and an arriving flag kept between calls, so that TitleLine
 * can renew it when only the line has changed. TitlePiece sets both first; TitleList leaves them
 * as they are.
 */
#include "packview/shell/piece_title.h"

#include "platform/dos/dos_services.h"
#include "platform/pc/cp437.h"
#include "platform/pc/modem_line.h"
#include "platform/pc/title.h"

namespace {

constexpr char Program[] = "packview";

std::string Piece;
bool Arriving = false;

}  // namespace

std::string PieceName(const CountedString<255>& path) {
  std::string name;
  if (DosDriveName(path.View(), name) != DosOk) return std::string(path.View());
  return Cp437FromUtf8(name);
}

void TitleList() { SetTitle(Program); }

void TitlePiece(const std::string& name, bool arriving) {
  Piece = name;
  Arriving = arriving;
  TitleLine();
}

// "NAME - 2400 baud, paused - packview" (docs/quirks.md).
void TitleLine() {
  std::string title = Piece;
  // At 0 baud even an arriving piece shows its name alone.
  if (Arriving && LineBaud() != 0) {
    title += " - " + std::to_string(LineBaud()) + " baud";
    if (LineHeld()) title += ", paused";
  }
  SetTitle(title + " - " + Program);
}
