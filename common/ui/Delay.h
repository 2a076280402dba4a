#pragma once

#include <chrono>
#include <vector>

// Waits that the CW keyers time their elements with; tests record them instead of sleeping.
class Delay {
public:
    virtual ~Delay() = default;
    virtual void wait(std::chrono::nanoseconds duration) = 0;
};

// Busy-waits on a monotonic clock: element timing must not depend on the scheduler's tick.
class SteadyDelay final : public Delay {
public:
    void wait(std::chrono::nanoseconds duration) override;
};

class RecordingDelay final : public Delay {
public:
    void wait(std::chrono::nanoseconds duration) override { waits.push_back(duration); }
    std::vector<std::chrono::nanoseconds> waits;
};
