#pragma once
// The viewer's command line: packview [OPTION]... [PATH]... With no path
// the viewer browses the current directory as it always has; paths put it
// in art mode. Everything is read and checked before anything else starts,
// so that a question or a mistake never touches the terminal.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/pc/counted_string.h"

// -h/--help prints the usage and -V/--version the name and version on
// standard output, exit code 0. --baud N, --ice and --window stand for
// KRV_BAUD=N, KRV_ICE=1 and KRV_FRONTEND=window, and win over them. Options
// are read by getopt_long: every other argument, and each after "--", is a
// path. An unknown or incomplete option, a path that
// cannot be read, a damaged archive, or a directory or an archive beside
// other paths is refused in one line on standard error naming it, exit
// code 2. Sets art mode when there is a path.
void ReadCommandLine(int argc, char** argv);

// After StartHost: a directory or an archive on the command line becomes
// drive C:, the working directory left as it was, and
// files there make a drive of their own, whose paths FilesToPlay gives.
void UseCommandLineDrive();

// --png DIR (or --png=DIR) or -o FILE makes pictures of the pieces instead
// of showing them (ChoosePictures); --scale, --thumbnail, --jobs, --columns, --rows,
// --font-width (KRV_FONT_WIDTH), --blink[=on|off] and -q are refused
// without one of them. -o takes one art file only.

// The files on the command line as paths on drive C:, in the order given;
// empty unless the paths are files.
const std::vector<CountedString<255>>& FilesToPlay();

// The paths as the command line gave them.
const std::vector<std::string>& PathsGiven();

// --blink: bit 7 blinks whatever the piece's record asks for.
bool BlinkChosen();
// --rows N: the most rows of a piece a picture holds; 0 for all.
std::size_t RowsChosen();
// --columns N: every piece's width over its record's; 0 for the record's.
int ColumnsChosen();
// Their names as the command line gives them, without the directories, in
// code page 437.
const std::vector<std::string>& NamesOfFilesToPlay();
