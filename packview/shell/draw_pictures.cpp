#include "packview/shell/draw_pictures.h"

#include "packview/shell/art_file_kind.h"
#include "packview/shell/art_picture_play.h"
#include "packview/shell/art_play.h"
#include "packview/shell/command_line.h"
#include "packview/shell/piece_cells.h"
#include "packview/shell/piece_list.h"
#include "packview/shell/play_art_file.h"
#include "platform/pc/display_hardware.h"
#include "platform/seam/front_end.h"
#include "platform/seam/piece_pictures.h"

namespace {

// What art mode does not play, a picture does not draw (docs/quirks.md);
// the colours are taken as the piece left them, or as --blink asks. The
// texts come from the record BeforeArtFile read. A palette the piece
// loaded is put back after it, so that the next piece drawn here is in
// the colours it was in (docs/quirks.md).
void DrawPiece(const ListedPiece& piece, std::size_t index) {
  if (ArtFileKind(piece.dosPath).format == ArtFormat::NotArt) return SkipPicture(index);
  BeforeArtFile(piece.dosPath);
  PlayArtFile(piece.dosPath);
  if (BlinkChosen()) SetIceColours(false);
  SavePicture(index, PieceOnCanvas(RowsChosen()), PieceRecordTexts());
  PutBackArtPalette();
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
