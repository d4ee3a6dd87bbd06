/*
 * Puts each terminal library chosen at build time behind PeerTerminal, its handles owned by the
 * wrapper from constructor to destructor. Peers lists both names either way; a library left out
 * has a null maker, so callers test it before the call.
 */
#include "bench/peer_terminals.h"

#if KRV_HAVE_LIBVTERM
#include <vterm.h>
#endif
#if KRV_HAVE_LIBTSM
#include <libtsm.h>
#endif

namespace {

constexpr int Columns = 80;
constexpr int Rows = 25;

#if KRV_HAVE_LIBVTERM
// With its screen layer on, so that it keeps cells as the emulator does;
// bytes as they are, not as UTF-8.
class Libvterm : public PeerTerminal {
 public:
  // Rows come first here, but columns first in tsm_screen_resize.
  Libvterm() : vt_(vterm_new(Rows, Columns)) {
    vterm_set_utf8(vt_, 0);
    Reset();
  }
  ~Libvterm() override { vterm_free(vt_); }
  void Write(const std::uint8_t* bytes, std::size_t count) override {
    vterm_input_write(vt_, reinterpret_cast<const char*>(bytes), count);
  }
  // The first call, from the constructor, creates the screen layer; later ones get the same layer,
  // which vterm_free releases. The 1 asks for a hard reset.
  void Reset() override { vterm_screen_reset(vterm_obtain_screen(vt_), 1); }

 private:
  VTerm* vt_;
};
#endif

#if KRV_HAVE_LIBTSM
// No scroll-back, as the emulator has none; answers to queries go nowhere.
class Libtsm : public PeerTerminal {
 public:
  Libtsm() {
    tsm_screen_new(&screen_, nullptr, nullptr);
    tsm_screen_set_max_sb(screen_, 0);
    tsm_screen_resize(screen_, Columns, Rows);
    // The write callback may not be null, so an empty one drops the replies.
    tsm_vte_new(
        &vte_, screen_, [](tsm_vte*, const char*, std::size_t, void*) {}, nullptr, nullptr,
        nullptr);
  }
  ~Libtsm() override {
    tsm_vte_unref(vte_);
    tsm_screen_unref(screen_);
  }
  void Write(const std::uint8_t* bytes, std::size_t count) override {
    tsm_vte_input(vte_, reinterpret_cast<const char*>(bytes), count);
  }
  void Reset() override {
    tsm_vte_hard_reset(vte_);
    // False erases protected cells too.
    tsm_screen_erase_screen(screen_, false);
  }

 private:
  tsm_screen* screen_ = nullptr;
  tsm_vte* vte_ = nullptr;
};
#endif

// Gives each class a plain function of the one type that Peer::make can hold.
template <class T>
std::unique_ptr<PeerTerminal> Make() {
  return std::make_unique<T>();
}

}  // namespace

std::vector<Peer> Peers() {
  return {
#if KRV_HAVE_LIBVTERM
    {"libvterm", Make<Libvterm>},
#else
    {"libvterm", nullptr},
#endif
#if KRV_HAVE_LIBTSM
        {"libtsm", Make<Libtsm>},
#else
        {"libtsm", nullptr},
#endif
  };
}
