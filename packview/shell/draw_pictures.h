#pragma once
// A run that makes pictures: each piece played whole on a fresh emulator,
// as art mode plays it, and what it drew handed to the host as its picture;
// files that are not art are passed over.

// Draws the pieces this process is given (NextPicture) and ends the run
// with PicturesExitCode.
[[noreturn]] void DrawPictures();
