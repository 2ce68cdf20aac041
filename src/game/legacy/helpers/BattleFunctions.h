#pragma once
namespace game::legacy {

// The base speed range 0..100 mapped onto 1..3, times 10; not clamped (150 gives 40).
double calcRealSpeed(double baseSpeed);
// Never written: takes its targets and does nothing.
template <class Targets> void calcAOE(const Targets&) {}

} // namespace game::legacy
