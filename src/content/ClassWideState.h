#pragma once

// The class-wide state that belongs to one run of the game rather than to the process: the loading
// scene's progress, the buttons' touch guard (stamped with a clock that starts at zero with every
// application) and the popup queue with its templates. A process that runs the game more than once
// (the level analysis, the tests) starts each run from here, and so does the loading scene, with which
// every run begins.
class ClassWideState {
public:
    static void ResetForRun();
};
