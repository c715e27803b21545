#pragma once

// One item of a run tapped in order: the frame its tray's timeline pauses at, the animation
// the tap plays, and the hint of the next item (none after the last).
struct TapStep {
    int pauseFrame;
    const char* animation;
    const char* nextHint;
};
