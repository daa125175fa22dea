#pragma once
// Shared waits for the game's timed routines: `co_await Yielders::Get(1.5f);` waits 1.5 s of
// game time (it stops while the time scale is 0). Durations are rounded to hundredths and one
// wait object is kept per rounded value for the whole run.
#include "engine/routine/Routine.h"

class Yielders {
public:
    // A wait of a fixed number of seconds of game time; awaitable any number of times.
    class WaitForSeconds {
    public:
        explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
        float seconds() const { return _seconds; }
        WaitAwaiter operator co_await() const { return Wait(_seconds); }

    private:
        float _seconds;
    };

    // The wait for `seconds` rounded to 2 decimals, halves to even on the value as written
    // (0.125 -> 0.12, 0.135 -> 0.14), not on its nearest float. Negative durations wait as 0;
    // the reference stays valid for the whole run.
    static const WaitForSeconds& Get(float seconds);

    // The rounding Get applies, in hundredths of a second.
    static int64_t RoundToHundredths(float seconds);
};
