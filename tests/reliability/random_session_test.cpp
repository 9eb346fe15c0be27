// Randomised sessions: many seeded sessions of host calls and user actions, invariants checked after each step.
//
//   PELMORA_RANDOM_STEPS  steps to play in all (default 300000); sessions of 100 to 499 steps are played until
//                         the count is reached
//   PELMORA_RANDOM_SEED   the seed of the first session (default 1); session k plays seed + k
//
// A failure prints the session's seed and the shortest step list found that still fails, as a script for
// pelmora-host.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "random_session.h"

namespace pelmora::reliability {
namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

int SessionLength(std::uint64_t seed) { return 100 + static_cast<int>(seed % 400); }

TEST(RandomSessionTest, InvariantsHoldAfterEveryStep) {
    const std::uint64_t total = FromEnvironment("PELMORA_RANDOM_STEPS", 300000);
    const std::uint64_t first_seed = FromEnvironment("PELMORA_RANDOM_SEED", 1);
    const auto start = std::chrono::steady_clock::now();

    std::uint64_t played = 0;
    std::uint64_t seed = first_seed;
    for (; played < total; ++seed) {
        const auto steps = MakeSteps(seed, SessionLength(seed));
        const Played result = PlaySteps(steps, false);
        played += static_cast<std::uint64_t>(result.steps);
        if (!result.failure) continue;

        const auto shrunk = ShrinkSteps(steps, *result.failure, 3000);
        const Played replay = PlaySteps(shrunk, true);
        std::string script;
        for (const std::string& line : replay.script) script += line + "\n";
        ADD_FAILURE() << "session seed " << seed << " (PELMORA_RANDOM_SEED=" << seed
                      << " PELMORA_RANDOM_STEPS=" << SessionLength(seed) << "), step " << result.failure->step << ": "
                      << result.failure->what << "\nshrunk to " << shrunk.size() << " steps"
                      << (replay.failure ? ", failing with: " + replay.failure->what : std::string(", which pass"))
                      << "\nscript:\n"
                      << script;
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "random sessions: " << played << " steps in " << (seed - first_seed) << " sessions, seeds "
              << first_seed << " to " << (seed - 1) << ", " << seconds << " s\n";
    EXPECT_GE(played, total);
}

}  // namespace
}  // namespace pelmora::reliability
