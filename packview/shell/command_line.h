#pragma once
// The viewer's command line. With no arguments the viewer browses the
// current directory; the options are read before anything else starts, so
// that a question or a mistake never touches the terminal.

// -h/--help prints the usage and -V/--version the name and version on
// standard output, exit code 0; any other argument is refused in one line
// on standard error naming it, exit code 2.
void ReadCommandLine(int argc, char** argv);
