#pragma once
// The modem line the art comes in on. Unless the host sets its speed at
// power-on there is no line to wait for: the bytes come as fast as the
// machine takes them. At N baud a byte is ten bits (start, eight data,
// stop), so N / 10 bytes come in a second; a byte has come in once its stop
// bit has.

#include <cstdint>

inline constexpr std::uint32_t SlowestBaud = 300;
inline constexpr std::uint32_t FastestBaud = 115200;

// The speed the machine was powered on with; no line when it is 0.
void StartModemLine();

// The speed a setting names: a number from SlowestBaud to FastestBaud; 0
// for anything else.
std::uint32_t ReadBaud(const char* setting);

// The speed in baud; 0 when there is no line to wait for.
std::uint32_t LineBaud();

// The first bit of the first byte goes out now, at the speed the run started with.
void OpenLine();

// Stops the line's clock (held) or starts it again: while it is held no
// bit comes in, and the byte under way goes on where it stood.
void HoldLine(bool held);
bool LineHeld();

// From now on at `baud`, 0 for no line (the rest at once): the bytes in
// stay in, and the byte under way starts again at the new speed.
void ChangeLineBaud(std::uint32_t baud);

// One step up (step > 0) or down the speeds 300, 1200, 2400, 4800, 9600,
// 14400, 19200, 28800, 38400, 57600 and 115200, from the nearest beyond
// the speed as it stands; one up from 115200 is no line, one down from 300
// stays. Nothing without a line.
void StepLineSpeed(int step);

// On a line (LineBaud() != 0): how many bytes have come in since OpenLine,
// at most `wanted`. Unless `wanted` have come in already it waits first,
// until the next vertical retrace or until the last of them is in if that is
// sooner, so that the caller shows each frame what came in during it. A
// break pressed meanwhile ends the run by the console's break rule.
std::uint64_t AwaitLine(std::uint64_t wanted);
