#include "packview/shell/draw_pictures.h"

#include <algorithm>
#include <string_view>

#include "packview/canvas/canvas.h"
#include "packview/sauce/sauce.h"
#include "packview/shell/art_file_kind.h"
#include "packview/shell/art_play.h"
#include "packview/shell/command_line.h"
#include "packview/shell/piece_list.h"
#include "packview/shell/play_art_file.h"
#include "platform/pc/display_hardware.h"
#include "platform/seam/front_end.h"
#include "platform/seam/piece_pictures.h"

namespace {

// The field's text without the spaces and NULs that pad it.
std::string FieldText(SauceField field) {
  std::string_view text = SauceFieldBytes(field);
  while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.remove_suffix(1);
  return std::string(text);
}

// What art mode does not play, a picture does not draw (docs/quirks.md);
// the colours are taken as the piece left them, or as --blink asks.
void DrawPiece(const ListedPiece& piece, std::size_t index) {
  if (ArtFileKind(piece.dosPath).format == ArtFormat::NotArt) return SkipPicture(index);
  BeforeArtFile(piece.dosPath);
  PlayArtFile(piece.dosPath);
  if (BlinkChosen()) SetIceColours(false);
  // The piece is its canvas down to its last row that shows anything.
  PieceCells cells;
  cells.columns = CanvasWidth();
  cells.rows = std::max<std::size_t>(1, CanvasUsedRows());
  if (RowsChosen() != 0) cells.rows = std::min(cells.rows, RowsChosen());
  cells.row = CanvasRow;
  PieceTexts texts;
  if (SauceFieldBytes(SauceId) == "SAUCE") {
    texts.title = FieldText(SauceTitle);
    texts.author = FieldText(SauceAuthor);
    texts.group = FieldText(SauceGroup);
  }
  SavePicture(index, cells, texts);
}

}  // namespace

void DrawPictures() {
  CountedString<80> mask;
  StartArtPlay(mask);
  ChooseArtWidth(ColumnsChosen());
  const std::vector<ListedPiece> pieces = ListPieces();
  std::vector<std::string> names;
  for (const ListedPiece& piece : pieces) names.push_back(piece.name);
  PlanPictures(names);
  std::size_t index;
  while (NextPicture(index)) DrawPiece(pieces[index], index);
  EndProgram(PicturesExitCode());
}
