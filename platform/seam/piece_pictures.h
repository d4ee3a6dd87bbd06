#pragma once
// Pictures of whole pieces instead of a screen: the program lists the
// pieces, draws each one the host gives it on the virtual PC and hands the
// host its cells; the host draws them as the VGA would, writes the files
// and reports, in the order of the list, whatever order they finish in.
// The host answers these (platform/host/pictures/).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PictureRequest {
  std::string directory;     // --png DIR: DIR/<name>.png for each piece
  std::string file;          // -o FILE: the one piece's picture
  int scale = 1;             // 1 to 8
  int thumbnailWidth = 0;    // 0: the whole picture
  bool blinkHidden = false;  // blinking text drawn in its hidden phase
  int jobs = 0;              // 0: one for each core
  bool quiet = false;        // no failure lines, no progress
};

// Before the host starts: the run makes pictures, so it starts no screen.
void ChoosePictures(const PictureRequest& request);
bool PicturesChosen();

// The pieces, by the names their pictures take ("ART/PIECE.ANS" for
// DIR/ART/PIECE.ANS.png), in the order of the list.
void PlanPictures(const std::vector<std::string>& names);

// The next piece for this process to draw; false when there is none left
// for it.
bool NextPicture(std::size_t& index);

struct PieceCells {
  int columns = 0;
  std::size_t rows = 0;
  // Row r (below rows): columns cells of character and attribute.
  std::function<const std::uint8_t*(std::size_t)> row;
};

// The text of the piece's record, code page 437, each field without its
// padding.
struct PieceTexts {
  std::string title;
  std::string author;
  std::string group;
};

// The piece drawn, in the DAC's colours and with attribute bit 7 as the PC
// shows it now.
void SavePicture(std::size_t index, const PieceCells& cells, const PieceTexts& texts);
// The piece is not art: no picture, and no failure.
void SkipPicture(std::size_t index);

// The piece on the screen, offered while its prompt waits, for a host that
// can save its picture when the user asks (the web page's "save picture");
// `name` is the picture's file name. The cells stay as they are until the
// offer is withdrawn.
void OfferPicture(const std::string& name, const PieceCells& cells, const PieceTexts& texts);
void WithdrawPicture();

// After the last NextPicture: 0 when every picture was written, 1 when any
// failed.
int PicturesExitCode();
