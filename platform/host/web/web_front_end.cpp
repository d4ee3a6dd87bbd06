#include "platform/host/web/web_front_end.h"

#include <emscripten.h>

#include <string>
#include <string_view>

#include "platform/seam/front_end.h"
#include "platform/host/shared/host_process.h"
#include "platform/host/web/built_in_files.h"
#include "platform/host/web/web_keys.h"
#include "platform/host/web/web_pictures.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

// The page's side is web_page.js, as Module.krv.

EM_JS(void, PageRoom, (int* width, int* height), {
  const room = Module.krv.room();
  HEAP32[width >> 2] = room[0];
  HEAP32[height >> 2] = room[1];
});

EM_ASYNC_JS(void, PageWait, (int ms), { await Module.krv.wait(ms); });

// The next event: 0 for none, 1 a key (its value in `key`, the modifiers
// in values[0]), 2 a pointer movement, 3 and 4 a press of the left and the
// right button (the point in values[0] and [1]), 5 a new canvas size (in
// values[0] and [1]), 6 and 7 a notch of the wheel up and down, 8 and 9 of
// the horizontal wheel left and right (the point in values[0] and [1]; the
// page counts notches, docs/quirks.md), 10 the "save picture" button.
EM_JS(int, PageTakeEvent, (char* key, int keySize, int* values), {
  const event = Module.krv.takeEvent();
  if (!event) return 0;
  if (event.kind === 1) {
    stringToUTF8(event.key, key, keySize);
    HEAP32[values >> 2] = event.modifiers;
  } else {
    HEAP32[values >> 2] = event.x;
    HEAP32[(values >> 2) + 1] = event.y;
  }
  return event.kind;
});

EM_JS(void, PageShow, (const std::uint32_t* pixels, int width, int height), { Module.krv.show(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});

EM_JS(void, PagePlace, (int x, int y, int width, int height), { Module.krv.place(x, y, width, height); });

EM_JS(void, PageSound, (int hz), { Module.krv.sound(hz); });

EM_JS(void, PageBeep, (int hz, int ms), { Module.krv.beep(hz, ms); });

EM_JS(void, PageEnd, (int code), { Module.krv.end(code); });

EM_JS(void, PageTitle, (const char* title, int size), { Module.krv.title(UTF8ToString(title, size)); });

EM_JS(void, PageDownload, (const char* name, const std::uint8_t* bytes, int size), { Module.krv.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

enum PageEvent {
  NoEvent,
  KeyEvent,
  MoveEvent,
  LeftPressEvent,
  RightPressEvent,
  ResizeEvent,
  WheelUpEvent,
  WheelDownEvent,
  WheelLeftEvent,
  WheelRightEvent,
  SavePictureEvent,
};

// While the program works without waiting, the browser still gets control
// about once a frame, to show what was drawn and to take keys.
constexpr std::uint64_t YieldTicks = 16 * TicksPerMs;

}  // namespace

WebFrontEnd::WebFrontEnd(const VgaFont& font, RenderOptions options) : frames_(font, options) {
  pictureWidth_ = TextColumns * (frames_.Options().dotsPerCell == 8 ? 8 : 9);
  pictureHeight_ = TextRows * 16;
  int width = 0, height = 0;
  PageRoom(&width, &height);
  Place(width, height);
}

// The page sounds only once it has been used (docs/quirks.md).
void WebFrontEnd::ShowTitle(std::string_view title) {
  PageTitle(title.data(), static_cast<int>(title.size()));
}

void WebFrontEnd::Sound() {
  if (Pc.toneHz != toneHz_) {
    toneHz_ = Pc.toneHz;
    PageSound(static_cast<int>(toneHz_));
  }
  if (Pc.beeps != beepsHeard_) {
    beepsHeard_ = Pc.beeps;
    PageBeep(static_cast<int>(BeepHz), static_cast<int>(BeepMs));
  }
}

// The last screen stays in the canvas, and the page says the run is over
// (docs/quirks.md).
void WebFrontEnd::Finish(int exitCode) {
  Present(Now());
  PageSound(0);
  PageEnd(exitCode);
}

void WebFrontEnd::Present(std::uint64_t now) {
  if (const ScreenPicture* picture = frames_.Next(now)) {
    Replace(*picture, Pc.aspect == DisplayAspect::Square);
    PageShow(picture->pixels.data(), picture->width, picture->height);
  }
}

void WebFrontEnd::Pump(std::uint64_t deadline) {
  const std::uint64_t now = Now();
  const int ms = WaitMs(now, deadline);
  if (ms != 0 || now >= lastYield_ + YieldTicks) {
    PageWait(ms);
    lastYield_ = Now();
  }
  TakeEvents();
  // The program turns the speaker off without a word to the host: it is
  // looked at whenever the program waits or writes.
  Sound();
}

void WebFrontEnd::TakeEvents() {
  char key[64];
  int values[2];
  for (;;) {
    switch (PageTakeEvent(key, sizeof key, values)) {
      case NoEvent:
        return;
      case KeyEvent: {
        // S at a prompt that offers its piece saves its picture instead.
        if (PictureOffered() && (std::string_view(key) == "s" || std::string_view(key) == "S")) {
          SaveOfferedPicture(frames_.Font(), frames_.Options());
          break;
        }
        const PressedKey pressed = KeyOfPageKey(key, static_cast<unsigned>(values[0]));
        if (pressed.kind == PressedKey::Kind::Key) Pc.keys.push_back(pressed.key);
        if (pressed.kind == PressedKey::Kind::Break) Pc.breakPending = true;
        break;
      }
      case MoveEvent:
        TakePointer(MouseReport::Action::Move, values[0], values[1]);
        break;
      case LeftPressEvent:
        TakePointer(MouseReport::Action::LeftPress, values[0], values[1]);
        break;
      case RightPressEvent:
        TakePointer(MouseReport::Action::RightPress, values[0], values[1]);
        break;
      case WheelUpEvent:
        TakePointer(MouseReport::Action::WheelUp, values[0], values[1]);
        break;
      case WheelDownEvent:
        TakePointer(MouseReport::Action::WheelDown, values[0], values[1]);
        break;
      case WheelLeftEvent:
        TakePointer(MouseReport::Action::WheelLeft, values[0], values[1]);
        break;
      case WheelRightEvent:
        TakePointer(MouseReport::Action::WheelRight, values[0], values[1]);
        break;
      case SavePictureEvent:
        SaveOfferedPicture(frames_.Font(), frames_.Options());
        break;
      case ResizeEvent:
        Place(values[0], values[1]);
        break;
    }
  }
}

void WebFrontEnd::Place(int width, int height) {
  roomWidth_ = width;
  roomHeight_ = height;
  placement_ = PlacePicture(pictureWidth_, pictureHeight_,
                            ChooseScale(pictureWidth_, pictureHeight_, width, height, squareDots_),
                            width, height);
  PagePlace(placement_.x, placement_.y, placement_.width, placement_.height);
}

// A piece may ask for square dots, in place of the monitor's 4:3 shape
// (docs/quirks.md).
void WebFrontEnd::Replace(const ScreenPicture& picture, bool squareDots) {
  if (picture.width == pictureWidth_ && picture.height == pictureHeight_ &&
      squareDots == squareDots_)
    return;
  pictureWidth_ = picture.width;
  pictureHeight_ = picture.height;
  squareDots_ = squareDots;
  Place(roomWidth_, roomHeight_);
}

void WebFrontEnd::TakePointer(MouseReport::Action action, int x, int y) {
  MouseReport report{action, 0, 0};
  CellUnder(placement_, Pc.textRows, x, y, report.column, report.row);
  mouse_.Take(report, MouseWanted(), WheelWanted());
}

std::unique_ptr<FrontEnd> StartWeb(const char* programName) {
  std::string problem;
  const std::optional<VgaFont> font = ParseVgaFont(BuiltInFont(), problem);
  if (!font) RefuseStart(programName, "the font built into the page: " + problem);
  // The cells as wide as the VGA clocks them: 8 dots for a piece that asks.
  RenderOptions options;
  options.vgaSpacing = true;
  return std::make_unique<WebFrontEnd>(*font, options);
}

void HandToBrowser(const std::string& path, const std::string& bytes) {
  const std::string name = path.substr(path.rfind('/') + 1);
  PageDownload(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
               static_cast<int>(bytes.size()));
}
