#pragma once
// A scheduler stepped by hand: frames of dt seconds of frame and real time, each with its end.
#include "Platform/Tasks/Scheduler.h"

namespace TestSupport {

struct ManualFrames {
    Platform::Scheduler scheduler;
    double real = 0;
    void Step(double dt = 1.0 / 60, int count = 1) {
        for (int i = 0; i < count; ++i) {
            real += dt;
            scheduler.Tick(dt, real);
            scheduler.EndOfFrame();
        }
    }
};

} // namespace TestSupport
