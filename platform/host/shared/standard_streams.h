#pragma once
// The standard streams of a run.

// Opens each of standard input, output and error that the process was
// started without on /dev/null, so that no file the run opens later takes
// its number and receives what is meant for the stream (docs/quirks.md).
void OpenMissingStandardStreams();
