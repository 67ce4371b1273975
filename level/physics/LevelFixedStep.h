#pragma once

// Splits a frame of dt seconds into physics sub-steps and calls step(seconds)
// for each: sub-steps of the fixed step while more remains, a remainder under
// the minimum step folded into the last sub-step, at most maxSteps of them
// (the rest of the frame is dropped). Answers how many were taken.
template <class Step>
int levelForEachSubStep(float dt, float fixedStep, float minimumStep, int maxSteps, Step&& step) {
    float remaining = dt;
    int steps = 0;
    while (remaining > 0.0f && steps < maxSteps) {
        float seconds = fixedStep < remaining ? fixedStep : remaining;
        remaining -= seconds;
        if (remaining < minimumStep) {
            seconds += remaining;
            remaining = 0.0f;
        }
        step(seconds);
        ++steps;
    }
    return steps;
}
