#pragma once
// The keys of a PC keyboard as the BIOS hands them to a program: character
// code and scan code. Every front-end and the key script name keys by these.

#include "platform/pc/virtual_pc.h"

namespace PcKey {

inline constexpr KeyStroke Enter{13, 0x1C}, Esc{27, 0x01}, Space{32, 0x39};
inline constexpr KeyStroke Backspace{8, 0x0E}, Tab{9, 0x0F}, ShiftTab{0, 0x0F};
inline constexpr KeyStroke Up{0, 0x48}, Down{0, 0x50}, Left{0, 0x4B}, Right{0, 0x4D};
inline constexpr KeyStroke Home{0, 0x47}, End{0, 0x4F}, PgUp{0, 0x49}, PgDn{0, 0x51};
inline constexpr KeyStroke Insert{0, 0x52}, Delete{0, 0x53};
inline constexpr KeyStroke CtrlHome{0, 0x77}, CtrlEnd{0, 0x75}, CtrlLeft{0, 0x73},
    CtrlRight{0, 0x74};
inline constexpr KeyStroke CtrlPgUp{0, 0x84}, CtrlPgDn{0, 0x76}, CtrlAt{0, 0x03};
inline constexpr KeyStroke F1{0, 0x3B}, F2{0, 0x3C}, F3{0, 0x3D}, F4{0, 0x3E}, F5{0, 0x3F};
inline constexpr KeyStroke F6{0, 0x40}, F7{0, 0x41}, F8{0, 0x42}, F9{0, 0x43}, F10{0, 0x44};
inline constexpr KeyStroke F11{0, 0x85}, F12{0, 0x86};

}  // namespace PcKey
