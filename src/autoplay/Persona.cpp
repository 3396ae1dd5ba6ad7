/*
 * Lists the kinds of player and builds one by its name. The table in All feeds both Find and
 * PopulationNames, while Make compares the names on its own, so a new kind of player needs a row
 * in the table and a branch in Make. Highest turns a set of scored chains into the plan for the
 * best one.
 */
#include "autoplay/Persona.h"

#include "autoplay/CautiousPlayer.h"
#include "autoplay/GoalSeeker.h"
#include "autoplay/GreedyPlayer.h"
#include "autoplay/LearningPlayer.h"
#include "autoplay/NoisyPlayer.h"
#include "autoplay/RandomPlayer.h"
#include "autoplay/SkilledPlayer.h"

const std::vector<Persona::Description>& Persona::All() {
    static const std::vector<Description> all{
        {GoalSeeker::kName, GoalSeeker::kStrategy, GoalSeeker::kErrors},
        {GreedyPlayer::kName, GreedyPlayer::kStrategy, GreedyPlayer::kErrors},
        {CautiousPlayer::kName, CautiousPlayer::kStrategy, CautiousPlayer::kErrors},
        {NoisyPlayer::kName, NoisyPlayer::kStrategy, NoisyPlayer::kErrors},
        {LearningPlayer::kName, LearningPlayer::kStrategy, LearningPlayer::kErrors},
        {RandomPlayer::kName, RandomPlayer::kStrategy, RandomPlayer::kErrors, false},
        {kBuiltIn, SkilledPlayer::kStrategy, SkilledPlayer::kErrors, false},
    };
    return all;
}

// The pointer leads into the static table, so it stays valid after the call and is not the
// caller's to delete; null means no row has that name.
const Persona::Description* Persona::Find(std::string_view name) {
    for (const auto& d : All())
        if (d.name == name) return &d;
    return nullptr;
}

// The filter is the built-in name, not `inPopulation`, so the random player is listed although its
// row sets that flag to false.
std::vector<std::string> Persona::PopulationNames() {
    std::vector<std::string> names;
    for (const auto& d : All())
        if (d.name != kBuiltIn) names.emplace_back(d.name);
    return names;
}

std::unique_ptr<Persona> Persona::Make(std::string_view name, double skill, uint64_t seed) {
    if (name == GoalSeeker::kName) return std::make_unique<GoalSeeker>();
    if (name == GreedyPlayer::kName) return std::make_unique<GreedyPlayer>(seed);
    if (name == CautiousPlayer::kName) return std::make_unique<CautiousPlayer>();
    if (name == NoisyPlayer::kName) return std::make_unique<NoisyPlayer>(seed);
    if (name == LearningPlayer::kName) return std::make_unique<LearningPlayer>(seed);
    if (name == RandomPlayer::kName) return std::make_unique<RandomPlayer>(seed);
    if (name == kBuiltIn) return std::make_unique<SkilledPlayer>(skill, seed);
    return nullptr;
}

std::optional<ChainPlanner::Plan> Persona::Highest(const ChainPlanner::Sight& sight,
                                                   std::vector<Option> options) {
    // Points into the by-value `options`, so the plan has to be made before returning. The strict
    // comparison keeps the first of equals: scores 3, 5, 5 give the second option.
    const Option* best = nullptr;
    for (const Option& option : options)
        if (!best || option.score > best->score) best = &option;
    if (!best) return std::nullopt;
    return ChainPlanner::PlanFor(sight, best->chain, best->score);
}
