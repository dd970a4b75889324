#pragma once
// The touch gesture that opens the developer console: four touches held
// without change for more than timeToOpenConsole seconds, measured from the
// first frame that saw the four (that frame only starts the clock); holding on
// opens it again after every further period.
class ConsoleOpenGesture {
public:
    int touchCountBefore = 0;
    float startTime4Finger = 0;
    float timeToOpenConsole = 1;

    // One frame with its touch count and the engine time; true: open now.
    bool Step(int touchCount, float now);
};
