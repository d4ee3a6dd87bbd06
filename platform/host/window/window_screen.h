#pragma once
// The window the VGA's picture shows in: the picture as a texture, drawn dot
// for dot at a whole-number scale, centred on black, placed anew whenever
// the window changes size.

#include <SDL_render.h>
#include <SDL_video.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/host/picture/screen_render.h"
#include "platform/host/window/window_layout.h"

class WindowScreen {
 public:
  // Opens a window for pictures of width x height dots, at `scale` or,
  // without one, at the scale ChooseScale gives for most of the desktop;
  // with vsync, each frame waits for the display's refresh. Nothing, with
  // `problem` saying why, when no window can be opened.
  static std::unique_ptr<WindowScreen> Open(const std::string& title, int width, int height,
                                            std::optional<Scale> scale, bool vsync,
                                            std::string& problem);
  ~WindowScreen();
  WindowScreen(const WindowScreen&) = delete;

  // Shows the picture, of the size the window was opened for or another
  // (a piece in 8-dot cells, on 350 lines), its dots square or not.
  void Show(const ScreenPicture& picture, bool squareDots);
  // Shows the last picture again, placed for the window's present size.
  void Redraw();
  // The window's title from now on.
  void SetTitle(const std::string& title);
  // The text cell under a point of the window (its own coordinates), the
  // picture showing `rows` rows.
  void CellAt(int rows, int x, int y, int& column, int& row) const;
  // SDL's name for what draws the window ("opengl", "software", ...).
  std::string RendererName() const;

 private:
  WindowScreen(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int width,
               int height, std::optional<Scale> scale);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int width_, height_;
  std::optional<Scale> fixedScale_;
  Placement placement_{};
  bool hasPicture_ = false;  // the texture holds a picture
  bool squareDots_ = false;
};
