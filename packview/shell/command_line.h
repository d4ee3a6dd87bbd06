#pragma once
// The viewer's command line: packview [OPTION]... [PATH]... With no path
// the viewer browses the current directory as it always has; paths put it
// in art mode. Everything is read and checked before anything else starts,
// so that a question or a mistake never touches the terminal.

#include <string>
#include <vector>

// -h/--help prints the usage and -V/--version the name and version on
// standard output, exit code 0. Every other argument is a path; one that
// cannot be read, or a directory beside other paths, is refused in one line
// on standard error naming it, exit code 2, as is an unknown option. Sets
// art mode when there is a path.
void ReadCommandLine(int argc, char** argv);

// The paths, in the order given.
const std::vector<std::string>& CommandLinePaths();
