#pragma once
// Art mode, a file played on the modem line: the keys that control the
// playback, looked at after each frame.

// Takes every key typed since the last look. Space holds the line (its
// clock stops) and waits here until Space again lets it go on; Esc or
// Enter brings the rest of the file at once, held or not; + and - step
// the line's speed (StepLineSpeed), held or not. Any other key is left for
// the prompt: they go back into the keyboard buffer, in the order typed.
void TakePlaybackKeys();
