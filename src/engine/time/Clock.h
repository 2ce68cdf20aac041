#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// Milliseconds since start (with fractions) and the device clock in whole seconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double millis() const = 0;
    virtual int64_t deviceSeconds() const = 0;
};

class RealClock : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()) {}
    double millis() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }
    int64_t deviceSeconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// Tests and headless runs: time moves only when told. The device clock follows the
// millisecond timer and can also be moved on its own (time passing while the game is closed).
class VirtualClock : public Clock {
public:
    explicit VirtualClock(int64_t deviceStart = 1767225600) : _deviceStart(deviceStart) {} // 2026-01-01
    double millis() const override { return _ms; }
    // The epsilon keeps sixty steps of 1000/60 ms from landing just short of a whole second.
    int64_t deviceSeconds() const override { return _deviceStart + _skipped + int64_t(_ms / 1000.0 + 1e-6); }
    void advanceMillis(double ms) { _ms += ms; }
    void skipDevice(int64_t seconds) { _skipped += seconds; }
    void setDeviceStart(int64_t seconds) { _deviceStart = seconds; }

private:
    double _ms = 0;
    int64_t _deviceStart;
    int64_t _skipped = 0;
};

} // namespace engine
