#pragma once
// The generator's command line: it takes no arguments but a question about
// itself, answered before anything else starts.

// -h/--help prints the usage and -V/--version the name and version on
// standard output, exit code 0 (read by getopt_long: bundled too, "--"
// ending them); any other argument is refused in one line on standard error
// naming it, exit code 2.
void ReadCommandLine(int argc, char** argv);
