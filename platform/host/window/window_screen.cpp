#include "platform/host/window/window_screen.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/host/shared/quiet_errors.h"

namespace {

// A window of the desktop's whole size would be covered by its panels and
// its own frame: the picture is fitted to most of it.
constexpr int DesktopShare = 90;  // per cent

Scale StartingScale(int width, int height) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return {1, 1};
  return ChooseScale(width, height, desktop.w * DesktopShare / 100, desktop.h * DesktopShare / 100);
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL falls back on drivers that draw nowhere when no display answers; a
// window nobody sees would wait for keys that never come. Only a driver
// named in SDL_VIDEODRIVER may run without a display (docs/quirks.md).
bool DrawsNowhere(const char* driver) {
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

}  // namespace

std::unique_ptr<WindowScreen> WindowScreen::Open(const std::string& title, int width, int height,
                                                 std::optional<Scale> scale, bool vsync,
                                                 std::string& problem) {
  const bool driverNamed = Set("SDL_VIDEODRIVER");
  if (!driverNamed && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    problem =
        "there is no display (DISPLAY is not set; SDL_VIDEODRIVER names a driver to use without "
        "one)";
    return nullptr;
  }
  QuietStandardError quiet;
  // Signals keep their usual meaning: there is nothing to put back.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A window, not a game: the desktop's compositor stays on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem = SDL_GetError();
    SDL_Quit();  // what SDL started on the way, its message bus among it
    return nullptr;
  }
  if (!driverNamed && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    problem = std::string("no display answered, only SDL's \"") + SDL_GetCurrentVideoDriver() +
              "\" driver, which draws nowhere";
    SDL_Quit();
    return nullptr;
  }
  const Scale starting = scale ? *scale : StartingScale(width, height);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       width * starting.horizontal, height * starting.vertical,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                      SDL_TEXTUREACCESS_STREAMING, width, height)
                                  : nullptr;
  if (!texture) {
    problem = SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  // Never smaller than the picture at 1:1 (docs/quirks.md). Shown only once
  // set up: setting the minimum size resizes the window to the size SDL
  // last knew, which would undo a resize made meanwhile.
  SDL_SetWindowMinimumSize(window, width, height);
  SDL_ShowWindow(window);
  SDL_StartTextInput();
  std::unique_ptr<WindowScreen> screen(
      new WindowScreen(window, renderer, texture, width, height, scale));
  screen->Redraw();  // black until the first picture
  return screen;
}

WindowScreen::WindowScreen(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                           int width, int height, std::optional<Scale> scale)
    : window_(window),
      renderer_(renderer),
      texture_(texture),
      width_(width),
      height_(height),
      fixedScale_(scale) {}

WindowScreen::~WindowScreen() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowScreen::Show(const ScreenPicture& picture, bool squareDots) {
  if (picture.width != width_ || picture.height != height_) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                          picture.width, picture.height);
    // Without memory for a new texture the last picture stays.
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_DestroyTexture(texture_);
    texture_ = texture;
    width_ = picture.width;
    height_ = picture.height;
  }
  squareDots_ = squareDots;
  SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(),
                    picture.width * static_cast<int>(sizeof picture.pixels[0]));
  hasPicture_ = true;
  Redraw();
}

void WindowScreen::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void WindowScreen::Redraw() {
  int roomWidth = width_, roomHeight = height_;
  SDL_GetRendererOutputSize(renderer_, &roomWidth, &roomHeight);
  const Scale scale =
      fixedScale_ ? *fixedScale_ : ChooseScale(width_, height_, roomWidth, roomHeight, squareDots_);
  placement_ = PlacePicture(width_, height_, scale, roomWidth, roomHeight);
  const SDL_Rect target{placement_.x, placement_.y, placement_.width, placement_.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (hasPicture_) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

// Without high-DPI drawing asked for, the window's coordinates are the
// renderer's pixels.
void WindowScreen::CellAt(int rows, int x, int y, int& column, int& row) const {
  CellUnder(placement_, rows, x, y, column, row);
}

std::string WindowScreen::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}
