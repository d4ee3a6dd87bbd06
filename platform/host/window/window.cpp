#include "platform/host/window/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/seam/front_end.h"
#include "platform/host/picture/render_settings.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/host/shared/host_process.h"
#include "platform/host/window/window_keys.h"
#include "platform/pc/virtual_pc.h"

WindowFrontEnd::WindowFrontEnd(const VgaFont& font, RenderOptions options,
                               std::unique_ptr<WindowScreen> screen)
    : frames_(font, options), screen_(std::move(screen)), speaker_(std::make_unique<Speaker>()) {}

void WindowFrontEnd::ShowTitle(std::string_view title) { screen_->SetTitle(std::string(title)); }

void WindowFrontEnd::Sound() {
  speaker_->Sound(Pc.toneHz);
  if (Pc.beeps != beepsHeard_) {
    beepsHeard_ = Pc.beeps;
    speaker_->Beep();
  }
}

void WindowFrontEnd::Finish(int) {
  speaker_.reset();
  screen_.reset();
  SDL_Quit();
}

std::uint64_t WindowFrontEnd::BlinkTicks() const { return frames_.BlinkTicks(); }

void WindowFrontEnd::Present(std::uint64_t now) {
  // A piece may ask for square dots, in place of the monitor's 4:3 shape
  // (docs/quirks.md).
  if (const ScreenPicture* picture = frames_.Next(now))
    screen_->Show(*picture, Pc.aspect == DisplayAspect::Square);
}

void WindowFrontEnd::Pump(std::uint64_t deadline) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, WaitMs(Now(), deadline))) {
    Take(event);
    while (SDL_PollEvent(&event)) Take(event);
  }
  // The program turns the speaker off without a word to the host: it is
  // looked at whenever the program waits or writes (docs/quirks.md).
  speaker_->Sound(Pc.toneHz);
}

void WindowFrontEnd::Take(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Pc.breakPending = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED)
        screen_->Redraw();
      return;
    case SDL_KEYDOWN: {
      const PressedKey pressed = KeyOfPress(event.key.keysym.sym, event.key.keysym.mod);
      if (pressed.kind == PressedKey::Kind::Key) Pc.keys.push_back(pressed.key);
      if (pressed.kind == PressedKey::Kind::Break) Pc.breakPending = true;
      return;
    }
    case SDL_TEXTINPUT:
      for (const KeyStroke key : KeysOfText(event.text.text)) Pc.keys.push_back(key);
      return;
    case SDL_MOUSEMOTION:
      TakePointer(MouseReport::Action::Move, event.motion.x, event.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        TakePointer(MouseReport::Action::LeftPress, event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_RIGHT)
        TakePointer(MouseReport::Action::RightPress, event.button.x, event.button.y);
      return;
    case SDL_MOUSEWHEEL: {
      // Each notch a report of its own; a wheel turned the other way round
      // by the system's setting counts as the user sees it.
      const int flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      const int notches = flip * event.wheel.y, side = flip * event.wheel.x;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
        TakePointer(notches > 0 ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown, x,
                    y);
      for (int i = 0; i < (side < 0 ? -side : side); ++i)
        TakePointer(side > 0 ? MouseReport::Action::WheelRight : MouseReport::Action::WheelLeft, x,
                    y);
      return;
    }
  }
}

void WindowFrontEnd::TakePointer(MouseReport::Action action, int x, int y) {
  MouseReport report{action, 0, 0};
  screen_->CellAt(Pc.textRows, x, y, report.column, report.row);
  mouse_.Take(report, MouseWanted(), WheelWanted());
}

std::unique_ptr<FrontEnd> StartWindow(const char* programName) {
  std::string problem;
  const std::optional<RenderOptions> options =
      ChooseRenderOptions(std::getenv("KRV_FONT_WIDTH"), problem);
  if (!options) RefuseStart(programName, problem);
  std::optional<Scale> scale;
  if (!ParseScaleSetting(std::getenv("KRV_WINDOW_SCALE"), scale, problem))
    RefuseStart(programName, problem);
  const std::optional<VgaFont> font = LoadVgaFont(VgaFontPath(), problem);
  if (!font) {
    const char* chosen = std::getenv("KRV_FONT");
    RefuseStart(programName,
                "the window needs the console font " + problem +
                    (chosen && *chosen
                         ? "; KRV_FONT names it (unset, the standard font of the Debian "
                           "package console-data)"
                         : "; or set KRV_FONT to another font of 8 x 16 dots"));
  }
  ScreenPicture first;
  RenderScreen(*font, *options, first);
  // No vsync: a frame that waited for the display's refresh would hold up
  // the program's pauses and retrace waits, and fades would slow down; the
  // pacing already keeps frames to about the display's rate (docs/quirks.md).
  std::unique_ptr<WindowScreen> screen =
      WindowScreen::Open(programName, first.width, first.height, scale, false, problem);
  if (!screen) RefuseStart(programName, "cannot open a window: " + problem);
  return std::make_unique<WindowFrontEnd>(*font, *options, std::move(screen));
}
