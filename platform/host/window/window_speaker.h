#pragma once
// The PC's speaker on the host's sound device: a square wave at the
// speaker's frequency, and the console's beep as a tone of its own length.
// Without a sound device it is silent and the run goes on.

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>

class Speaker {
 public:
  // Opens the default sound device.
  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;

  // The speaker sounds at hz from now on; 0 is silent.
  void Sound(unsigned hz) { hz_.store(hz, std::memory_order_relaxed); }
  // A console beep: BeepHz for BeepMs in place of the speaker's tone.
  void Beep() { beeps_.fetch_add(1, std::memory_order_relaxed); }

 private:
  static void Fill(void* speaker, Uint8* stream, int length);

  std::atomic<unsigned> hz_{0};
  std::atomic<unsigned> beeps_{0};
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  // The sound thread's own.
  unsigned beepsHeard_ = 0;
  unsigned beepSamplesLeft_ = 0;
  std::uint32_t phase_ = 0;  // a cycle is 2^32
};
