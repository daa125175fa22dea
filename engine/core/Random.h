#pragma once
// The game's one source of randomness. Seed it (--seed) and a run repeats exactly.
// Ranges behave as a component engine's do: Range(float a, float b) may return either end;
// Range(int a, int b) returns a..b-1 (and a when b <= a). Unseeded it starts from kDefaultSeed,
// and so does every engine's run after the first: the end of an engine resets the sequence.
#include <cstdint>
#include <random>

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 12345;

    static void InitState(uint32_t seed);
    static uint32_t Seed();

    static float value();                  // [0, 1], both ends included
    static float Range(float a, float b);  // [a, b]
    static int Range(int a, int b);        // [a, b)
    static uint32_t NextUInt();            // raw 32 random bits

    // The shared generator, for algorithms that take a standard engine (std::shuffle).
    static std::mt19937& Engine();
};
