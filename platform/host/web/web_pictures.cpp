#include "platform/host/web/web_pictures.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/picture/piece_rows.h"
#include "platform/host/picture/png_texts.h"
#include "platform/host/shared/host_process.h"
#include "platform/seam/front_end.h"
#include "platform/seam/piece_pictures.h"

namespace {

// The page's side is web_page.js, as Module.krv: a PNG of 4-bit pixels
// with a palette whose rows (a filter byte, then the pixels) it deflates.
EM_JS(void, PagePictureStart,
      (const char* name, int width, int height, const std::uint8_t* palette, const char* texts), {
        Module.krv.pictureStart(UTF8ToString(name), width, height,
                                HEAPU8.slice(palette, palette + 48), UTF8ToString(texts));
      });
// Waits until the browser has taken the rows.
EM_ASYNC_JS(void, PagePictureRows, (const std::uint8_t* bytes, int size),
            { await Module.krv.pictureRows(HEAPU8.slice(bytes, bytes + size)); });
EM_ASYNC_JS(void, PagePictureEnd, (), { await Module.krv.pictureEnd(); });
EM_JS(void, PageOffer, (int offered), { Module.krv.offer(offered != 0); });

constexpr std::size_t BandBytes = 256 * 1024;

struct Offer {
  std::string name;
  PieceCells cells;
  PieceTexts texts;
};

std::optional<Offer> Offered;

// The texts as the page takes them, in UTF-8: for each, its key, byte 1,
// its Latin-1 text (each character a byte of the chunk), byte 2.
std::string TextsForPage(const PieceTexts& texts) {
  std::string joined;
  for (const auto& [key, text] : PngTextChunks(texts)) {
    joined += key + '\x01';
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        joined += c;
      } else {
        joined += static_cast<char>(0xC0 | byte >> 6);
        joined += static_cast<char>(0x80 | (byte & 0x3F));
      }
    }
    joined += '\x02';
  }
  return joined;
}

}  // namespace

// A run in a page never makes pictures of a pack: these serve the command
// line only.
void ChoosePictures(const PictureRequest&) {
  RefuseStart(ProgramName(), "--png is for a terminal, not a page");
}
bool PicturesChosen() { return false; }
void PlanPictures(const std::vector<std::string>&) {}
bool NextPicture(std::size_t&) { return false; }
void SavePicture(std::size_t, const PieceCells&, const PieceTexts&) {}
void SkipPicture(std::size_t) {}
int PicturesExitCode() { return 0; }

void OfferPicture(const std::string& name, const PieceCells& cells, const PieceTexts& texts) {
  Offered = Offer{name, cells, texts};
  PageOffer(1);
}

void WithdrawPicture() {
  Offered.reset();
  PageOffer(0);
}

bool PictureOffered() { return Offered.has_value(); }

// Drawn as the screen shows the piece, in the DAC's colours (docs/quirks.md).
void SaveOfferedPicture(const VgaFont& font, const RenderOptions& options) {
  if (!Offered) return;
  const PieceCells& cells = Offered->cells;
  const PieceLook look = ShownPieceLook(options);
  const PieceSize size = PiecePictureSize(look, cells);
  std::uint8_t palette[48];
  for (int c = 0; c < 16; ++c) {
    palette[c * 3] = static_cast<std::uint8_t>(look.colours[c] >> 16);
    palette[c * 3 + 1] = static_cast<std::uint8_t>(look.colours[c] >> 8);
    palette[c * 3 + 2] = static_cast<std::uint8_t>(look.colours[c]);
  }
  PagePictureStart(Offered->name.c_str(), size.width, size.height, palette,
                   TextsForPage(Offered->texts).c_str());
  std::vector<std::uint8_t> rows;
  rows.reserve(BandBytes + static_cast<std::size_t>(size.width));
  DrawPieceRows(font, look, cells, [&](const std::uint32_t* pixels) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < size.width; x += 2)
      rows.push_back(
          static_cast<std::uint8_t>(pixels[x] << 4 | (x + 1 < size.width ? pixels[x + 1] : 0)));
    if (rows.size() >= BandBytes) {
      PagePictureRows(rows.data(), static_cast<int>(rows.size()));
      rows.clear();
    }
    return true;
  });
  if (!rows.empty()) PagePictureRows(rows.data(), static_cast<int>(rows.size()));
  PagePictureEnd();
}
