#include "platform/host/window/window_speaker.h"

#include <SDL.h>

#include "platform/host/shared/quiet_errors.h"
#include "platform/pc/text_console.h"

namespace {

// A square wave at full scale is harsh: an eighth of it.
constexpr Sint16 Level = 4096;

}  // namespace

Speaker::Speaker() {
  // Without a sound device the run goes on silent, and says nothing of it.
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 10 ms: a tone starts and stops with the program's pauses
  wanted.callback = Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
}

Speaker::~Speaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Fill(void* speaker, Uint8* stream, int length) {
  Speaker& self = *static_cast<Speaker*>(speaker);
  const unsigned beeps = self.beeps_.load(std::memory_order_relaxed);
  if (beeps != self.beepsHeard_) {
    self.beepsHeard_ = beeps;
    self.beepSamplesLeft_ = static_cast<unsigned>(self.rate_) * BeepMs / 1000;
  }
  const unsigned hz = self.hz_.load(std::memory_order_relaxed);
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  const int samples = length / static_cast<int>(sizeof(Sint16));
  for (int i = 0; i < samples; ++i) {
    const unsigned now = self.beepSamplesLeft_ ? BeepHz : hz;
    if (self.beepSamplesLeft_) --self.beepSamplesLeft_;
    // A tone above half the sample rate cannot be played: silence, not a
    // false note.
    if (now == 0 || now >= static_cast<unsigned>(self.rate_ / 2)) {
      out[i] = 0;
      continue;
    }
    self.phase_ += static_cast<std::uint32_t>((static_cast<std::uint64_t>(now) << 32) / self.rate_);
    out[i] = self.phase_ < 0x80000000u ? Level : -Level;
  }
}
