#pragma once
// The one process-wide clock. Game time runs at an adjustable speed so that tests can play a long round
// in seconds, or stop time and step it by hand. Every function may be called from any thread.

namespace vantrel::Clock {

/// Seconds since the process started, at the clock's speed; never goes backwards.
double Seconds();
/// Seconds since the process started, at real speed, whatever the clock's speed or mode.
double RealSeconds();
/// Game seconds per real second. Time stays continuous across a change; values that are not positive
/// and finite are refused with a warning.
void SetSpeed(double speed);
double Speed();
/// Waits `seconds` of game time at the current speed, that is seconds / speed of real time, in either mode.
void Sleep(double seconds);
/// The system's UTC time when the process started, advanced by Seconds().
double UnixSeconds();
/// In manual mode Seconds() stands still but for Advance(); leaving it carries on from there.
void SetManual(bool manual);
bool IsManual();
/// Moves manual time forward; ignored outside manual mode and for negative or non-finite steps.
void Advance(double seconds);

}  // namespace vantrel::Clock
