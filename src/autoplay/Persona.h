#pragma once

#include "autoplay/BoardView.h"
#include "autoplay/ChainPlanner.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One kind of player the levels are measured with: how it chooses the next chain from what the screen
// shows, and how it errs. Every persona plays through the same finger at the same pace (AutoPlayer);
// only the choice differs.
class Persona {
public:
    struct Description {
        std::string_view name;
        std::string_view strategy;
        std::string_view errors;
        // Counted in the population's pass rate; the random player is only the floor beneath it.
        bool inPopulation = true;
    };

    // The persona the built-in player has always been: its best with a chance of `skill`, else at random.
    static constexpr std::string_view kBuiltIn = "built-in";

    virtual ~Persona() = default;

    // None when the screen shows no two touching pieces of one colour.
    virtual std::optional<ChainPlanner::Plan> Choose(const BoardView& view) = 0;
    // The end dialog is up; `view` is the board as it was left.
    virtual void Ended(const BoardView& view, bool won) {
        (void)view;
        (void)won;
    }
    // Tries at one board before giving up on it; 1 for a player who does not retry.
    virtual int Attempts() const { return 1; }

    // Every persona of the population, in the order reports list them, then the built-in player.
    static const std::vector<Description>& All();
    static const Description* Find(std::string_view name);
    // None for a name that is no persona's.
    static std::unique_ptr<Persona> Make(std::string_view name, double skill, uint64_t seed);
    static std::vector<std::string> PopulationNames();

protected:
    struct Option {
        std::vector<int> chain;
        float score = 0;
    };
    // Each group the look found, in the order `score` rates highest for it.
    template <class Score>
    static std::vector<Option> BestOrders(const BoardView& view, const ChainPlanner::Sight& sight,
                                          Score score) {
        std::vector<Option> options;
        for (const auto& group : sight.groups) {
            std::optional<Option> best;
            for (auto& chain : ChainPlanner::Orders(view, sight, group)) {
                const float value = score(chain);
                if (!best || value > best->score) best = Option{std::move(chain), value};
            }
            if (best) options.push_back(std::move(*best));
        }
        return options;
    }
    // The option scored highest, the first of equals; none when there is none.
    static std::optional<ChainPlanner::Plan> Highest(const ChainPlanner::Sight& sight,
                                                     std::vector<Option> options);
};
