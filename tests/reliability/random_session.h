#pragma once
// Randomised sessions: long seeded sequences of host calls and user actions played on one control through the
// script host, with invariants checked after every step.
//
// A step is drawn from the session's seed as a kind and a seed of its own; what it does is decided only when it
// is played, from its seed and what the screen shows then (the items of a list, the separators in force). So any
// step can be dropped from a list and the rest still plays, which is what shrinking a failure needs. Every step
// plays as one or more script lines, and those lines are kept: a failure is reported as a script that
// pelmora-host replays.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelmora::reliability {

enum class StepKind {
    kSeparators,
    kPutTable,
    kPutOwnText,
    kPutBrokenText,
    kGetTable,
    kPutScalar,
    kShowFacilities,
    kClick,
    kSelect,
    kTab,
    kFocus,
    kType,
    kErase,
    kPick,
    kAnswer,
    kFillFacility,
    kFillContact,
};

struct Step {
    StepKind kind;
    std::uint64_t seed;
};

// The steps of one session, drawn from its seed.
std::vector<Step> MakeSteps(std::uint64_t session_seed, int count);

struct Failure {
    int step;          // index of the step after which an invariant failed
    std::string what;  // which invariant, and how
};

struct Played {
    std::optional<Failure> failure;
    int steps = 0;                    // steps played, the failing one included
    std::vector<std::string> script;  // the lines played, when asked for
};

// Plays `steps` on a fresh control, checking the invariants after each, and stops at the first failure.
Played PlaySteps(std::span<const Step> steps, bool keep_script);

// The shortest list found, by dropping runs of steps, that still fails with the same invariant as `failure`
// (the text before the first colon of `what`); at most `max_replays` replays are spent.
std::vector<Step> ShrinkSteps(std::vector<Step> steps, const Failure& failure, int max_replays);

}  // namespace pelmora::reliability
