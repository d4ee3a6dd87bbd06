// SDL 2 opened when a window first asks for it rather than when the program
// starts: the library and the fifty it brings with it take longer to load
// than a run without a window takes in all (docs/quirks.md). Each SDL
// function the window uses is defined here as a call through the library
// opened by name; while it cannot be opened, starting SDL fails with the
// loader's message and the other calls do nothing.

#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace {

// Routes SDL calls made elsewhere in the program to functions looked up at run time. Each wrapper
// asks Find for its function on its first call and keeps the answer in a static, a null one
// included. Find in turn has Library open the shared object, which is tried a single time for the
// whole run. When that fails, the reason goes into LoadError, from which the SDL_GetError wrapper
// reports it.
constexpr char LibraryName[] = "libSDL2-2.0.so.0";

// The handle is a static local, so the first caller does the loading and a failed attempt is not
// repeated. It is never closed, since the wrappers keep pointers into the library. RTLD_NOW makes
// unresolved symbols fail here rather than at some later call.
void* Library() {
  static void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// Empty until an attempt to open the library has failed; Find writes it and SDL_GetError hands out
// its characters.
std::string& LoadError() {
  static std::string error;
  return error;
}

// Function is the type SDL.h declares for the name, so the pointer is called with the right
// signature.
template <typename Function>
Function* Find(const char* name) {
  void* library = Library();
  if (!library) {
    // dlerror clears its message when read, so only the first lookup after the failed dlopen can
    // expect the cause; later ones may get null.
    const char* why = dlerror();
    // Written only while empty: this keeps the first cause and leaves pointers already given out
    // by SDL_GetError valid.
    if (LoadError().empty())
      LoadError() = why ? why : std::string(LibraryName) + " cannot be opened";
    return nullptr;
  }
  // Searching through the handle finds SDL's own function, not the wrapper of the same name
  // defined below, which would call itself.
  return reinterpret_cast<Function*>(dlsym(library, name));
}

}  // namespace

// A call through the library, or `otherwise` while it is not there.
#define KRV_SDL_CALL(result, name, parameters, arguments, otherwise) \
  extern "C" result name parameters {                                \
    static auto* const real = Find<decltype(::name)>(#name);         \
    if (!real) return otherwise;                                     \
    return real arguments;                                           \
  }

// The last argument is what SDL itself returns on failure: -1 for a status, null for a pointer, 0
// for no event or no audio device; void() lets the macro's return compile in a void function. It
// is evaluated after Find, so without the library SDL_InitSubSystem gives -1 and SDL_GetError then
// finds LoadError filled.
KRV_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
KRV_SDL_CALL(void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
KRV_SDL_CALL(void, SDL_Quit, (void), (), void())
KRV_SDL_CALL(const char*, SDL_GetError, (void), (), LoadError().c_str())
KRV_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
KRV_SDL_CALL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
KRV_SDL_CALL(int, SDL_GetDesktopDisplayMode, (int index, SDL_DisplayMode* mode), (index, mode), -1)
KRV_SDL_CALL(SDL_Window*, SDL_CreateWindow,
             (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags), nullptr)
KRV_SDL_CALL(void, SDL_DestroyWindow, (SDL_Window * window), (window), void())
KRV_SDL_CALL(void, SDL_ShowWindow, (SDL_Window * window), (window), void())
KRV_SDL_CALL(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title),
             void())
KRV_SDL_CALL(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int w, int h), (window, w, h),
             void())
KRV_SDL_CALL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
             (window, index, flags), nullptr)
KRV_SDL_CALL(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer), void())
KRV_SDL_CALL(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info),
             (renderer, info), -1)
KRV_SDL_CALL(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h),
             (renderer, w, h), -1)
KRV_SDL_CALL(int, SDL_SetRenderDrawColor,
             (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a),
             -1)
KRV_SDL_CALL(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)
KRV_SDL_CALL(int, SDL_RenderCopy,
             (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* source,
              const SDL_Rect* target),
             (renderer, texture, source, target), -1)
KRV_SDL_CALL(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer), void())
KRV_SDL_CALL(SDL_Texture*, SDL_CreateTexture,
             (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
             (renderer, format, access, w, h), nullptr)
KRV_SDL_CALL(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture), void())
KRV_SDL_CALL(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode mode),
             (texture, mode), -1)
KRV_SDL_CALL(int, SDL_UpdateTexture,
             (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
             (texture, rect, pixels, pitch), -1)
KRV_SDL_CALL(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
KRV_SDL_CALL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
KRV_SDL_CALL(void, SDL_StartTextInput, (void), (), void())
KRV_SDL_CALL(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y), 0)
KRV_SDL_CALL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
             (const char* device, int capture, const SDL_AudioSpec* desired,
              SDL_AudioSpec* obtained, int changes),
             (device, capture, desired, obtained, changes), 0)
KRV_SDL_CALL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause),
             void())
KRV_SDL_CALL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device), void())
KRV_SDL_CALL(const char*, SDL_GetKeyName, (SDL_Keycode key), (key), "")
