/*
 * Plays a range of levels many times with several personas and turns the outcomes into one JSON
 * report. PlayAll lays out the jobs and runs each in a forked child, which sends its result back
 * as JSON through a pipe. Where no child can be started, the play runs in this process. Report
 * groups the sorted results by level and persona, pools the population's plays for a level's
 * headline figures and keeps the personas' own figures beside them. Run ties these together,
 * writes the report and the plot, and gives the exit status.
 */
#include "autoplay/LevelAnalysis.h"

#include "autoplay/DifficultyPlot.h"
#include "autoplay/GoalSeeker.h"
#include "autoplay/Persona.h"
#include "platform/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

struct Job {
    int level;
    uint32_t seed;
    std::string persona;
};

// A child that has been started. `fd` is the read end of its pipe, open until Collect closes it,
// and the job is kept so that a play without a result can still be named.
struct Running {
    Job job;
    int fd;
};

struct Spread {
    double mean = 0;
    double sd = 0;
};

// Divides by the number of plays, not by one less: the values 2 and 4 give mean 3 and sd 1. No
// plays give zeros.
template <class F> Spread SpreadOf(const std::vector<const LevelPlay::Result*>& plays, F value) {
    Spread s;
    if (plays.empty()) return s;
    for (const auto* p : plays) s.mean += value(*p);
    s.mean /= static_cast<double>(plays.size());
    for (const auto* p : plays) s.sd += (value(*p) - s.mean) * (value(*p) - s.mean);
    s.sd = std::sqrt(s.sd / static_cast<double>(plays.size()));
    return s;
}

nlohmann::json ToJson(Spread s) {
    return {{"mean", std::round(s.mean * 100) / 100}, {"sd", std::round(s.sd * 100) / 100}};
}

// The scale sets the decimals kept: at 1000, 2/3 becomes 0.667; at 100 it becomes 0.67.
double Rounded(double v, double scale = 1000) {
    return std::round(v * scale) / scale;
}

// Reads until end of file, which comes once no process holds the write end any more. A read error
// ends the text in the same way, so the caller must cope with a cut one.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// A pipe may take less than it was offered, so the rest is offered again from where it stopped. On
// failure the text stays cut short, and Collect finds that out when it parses it.
void WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// `play` is taken by value, so setting the persona leaves the caller's shared settings alone for
// the next job.
LevelPlay::Result PlayHere(LevelPlay play, const Job& job) {
    play.persona = job.persona;
    return play.Play(job.level, job.seed);
}

// The play's own process: it plays, hands its result back through the pipe and ends without
// running the parent's exit handlers.
[[noreturn]] void PlayInChild(const LevelPlay& play, const Job& job, int fd) {
    WriteAll(fd, PlayHere(play, job).ToJson().dump() + "\n");
    ::close(fd);
    ::_exit(0);
}

// Closes the pipe and turns its text into a result. Empty or cut text fails to parse and becomes a
// broken result that carries the job's level, seed and persona, so the play still has its place in
// the report. `status` matters only then: a child that sent a full result counts by it, however it
// ended.
LevelPlay::Result Collect(const Running& running, int status) {
    const std::string text = ReadAll(running.fd);
    ::close(running.fd);
    try {
        return LevelPlay::Result::FromJson(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception&) {
        LevelPlay::Result crashed;
        crashed.level = running.job.level;
        crashed.seed = running.job.seed;
        crashed.persona = running.job.persona;
        crashed.broken = "level " + std::to_string(crashed.level) + ", seed " + std::to_string(crashed.seed) +
                         ": the play " +
                         (WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                              : "ended without a result");
        return crashed;
    }
}

// Shows how far the run is: on a terminal one bar redrawn in place, elsewhere a line for a level
// once the last of its plays is in.
class Progress {
public:
    Progress(std::ostream& out, bool terminal, const LevelAnalysis::Options& options, int personas)
        : _out(out), _terminal(terminal),
          _total((options.last - options.first + 1) * options.plays * personas),
          _plays(options.plays * personas) {}

    void Done(const LevelPlay::Result& r) {
        ++_done;
        auto& level = _levels[r.level];
        ++level.first;
        level.second += r.ending == "won" ? 1 : 0;
        if (_terminal) {
            constexpr int kWidth = 40;
            // Whole characters, rounded down: 30 of 120 plays fill 10 of 40. The floor of 1 keeps
            // an empty run from dividing by zero.
            const int filled = _done * kWidth / std::max(1, _total);
            _out << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << _done
                 << "/" << _total << " plays" << (_done == _total ? "\n" : "") << std::flush;
        } else if (level.first == _plays) {
            _out << "level " << r.level << ": " << level.second << " of " << _plays << " won (" << _done
                 << "/" << _total << " plays)\n"
                 << std::flush;
        }
    }

private:
    std::ostream& _out;
    bool _terminal;
    int _total;
    int _plays;
    int _done = 0;
    // By level number: the plays done, then how many of them were won.
    std::map<int, std::pair<int, int>> _levels;
};

} // namespace

std::vector<LevelPlay::Result> LevelAnalysis::PlayAll(const Options& options, std::ostream& progress,
                                                      bool terminal) {
    LevelPlay play;
    play.assetsDir = options.assetsDir;
    play.skill = options.skill;
    play.byKeys = options.byKeys;
    play.tutorial = options.tutorial;
    play.scene = options.scene;
    const auto personas = PersonasOf(options);
    // The play number is the outer loop, so every level's first plays are queued before any second
    // ones. The seed comes from the level and the play number and not from the persona, so all
    // personas are compared on the same seeds.
    std::vector<Job> jobs;
    for (int k = 0; k < options.plays; ++k)
        for (int level = options.first; level <= options.last; ++level)
            for (const auto& persona : personas) jobs.push_back({level, SeedFor(level, k), persona});
    // Zero or less asks for one process per core.
    const int slots = options.jobs > 0 ? options.jobs : static_cast<int>(engine::WorkerPool::CoreCount());

    Progress bar(progress, terminal, options, static_cast<int>(personas.size()));
    std::vector<LevelPlay::Result> results;
    std::map<pid_t, Running> running;
    size_t next = 0;
    // Fills the free slots, then waits for one child to end, until no job is left to start and
    // none is running.
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < slots) {
            // The child writes to fds[1] and the parent reads from fds[0]. The parent closes its
            // own copy of the write end right after the fork: held open, it would keep ReadAll
            // from meeting the end of the file, and later children would inherit it.
            int fds[2];
            if (::pipe(fds) != 0) break;
            // Text still buffered at the fork would exist in both processes and could come out
            // twice.
            progress.flush();
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                PlayInChild(play, jobs[next], fds[1]);
            }
            ::close(fds[1]);
            // `next` has not moved yet, so the job that failed to start is tried again once a
            // running child has ended.
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            running[pid] = {jobs[next++], fds[0]};
        }
        if (running.empty()) {
            if (next == jobs.size()) break;
            // No process could start at all (a browser page has none): the play runs here instead.
            results.push_back(PlayHere(play, jobs[next++]));
            bar.Done(results.back());
            continue;
        }
        // Takes whichever child ends first, so one long play does not hold up the other slots. A
        // wait that was interrupted, or a process that is not in the map, finds no entry and the
        // loop goes round again.
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        results.push_back(Collect(it->second, status));
        running.erase(it);
        bar.Done(results.back());
    }
    // Children end in no fixed order. Sorting makes the report independent of that and puts a
    // persona's plays on a level in seed order, which is the order TriesToFirstWin walks them in.
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        return std::tie(a.level, a.persona, a.seed) < std::tie(b.level, b.persona, b.seed);
    });
    return results;
}

namespace {

using Plays = std::vector<const LevelPlay::Result*>;

// A play with no recorded try, such as one that broke, does not count as a win.
bool WonFirstTry(const LevelPlay::Result& p) {
    return !p.tryEndings.empty() && p.tryEndings.front() == "won";
}

int Count(const Plays& plays, bool (*pass)(const LevelPlay::Result&)) {
    return static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [&](const auto* p) { return pass(*p); }));
}

// Goes by the ending of the whole play, not by its single tries: `passRate` counts these wins,
// while `winRate` counts those of WonFirstTry.
bool Won(const LevelPlay::Result& p) {
    return p.ending == "won";
}

nlohmann::json Interval(int wins, int n) {
    const auto [low, high] = LevelAnalysis::WilsonInterval(wins, n);
    return {Rounded(low), Rounded(high)};
}

// The move limits the plays met: one for a level whose every play is the same board.
std::vector<int> MoveLimits(const Plays& plays) {
    std::vector<int> limits;
    for (const auto* p : plays) limits.push_back(p->moveLimit);
    // Sorted before `unique`, which drops only neighbouring equals: 20, 18, 20 becomes 18, 20.
    // PlayFigures relies on the order, taking the front as the lowest limit and the back as the
    // highest.
    std::sort(limits.begin(), limits.end());
    limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
    return limits;
}

// What the plays did, whoever played them.
nlohmann::json PlayFigures(const Plays& plays) {
    Plays won;
    // Started at zero so that these endings appear in the report even when no play had them. An
    // ending of another name adds its own entry.
    std::map<std::string, int> endings{{"won", 0}, {"outOfMoves", 0}, {"noValidMoves", 0}};
    int chains = 0, pieces = 0, blasts = 0, megaBlasts = 0;
    std::map<std::string, int> faults{{"illegalChains", 0}, {"shiftedChains", 0}, {"emptyReleases", 0}};
    double cpu = 0, cpuMax = 0;
    for (const auto* p : plays) {
        if (Won(*p)) won.push_back(p);
        if (!p->ending.empty()) ++endings[p->ending];
        chains += p->chains;
        pieces += p->chainPieces;
        blasts += p->blasts;
        megaBlasts += p->megaBlasts;
        faults["illegalChains"] += p->illegalChains;
        faults["shiftedChains"] += p->shiftedChains;
        faults["emptyReleases"] += p->emptyReleases;
        cpu += p->cpuSeconds;
        cpuMax = std::max(cpuMax, p->cpuSeconds);
    }
    // At least 1, so that no plays give rates of 0 and not a division by zero. Broken plays are in
    // the count as well, and so weigh on the rates.
    const auto n = static_cast<double>(std::max<size_t>(1, plays.size()));
    const int firstTryWins = Count(plays, WonFirstTry);
    const std::vector<int> limits = MoveLimits(plays);
    // How many wins took each number of moves: a player plays the same whatever the limit, so this
    // tells what win rate any tighter limit would give.
    std::vector<int> winsByMovesUsed(static_cast<size_t>(std::max(0, limits.empty() ? 0 : limits.back())) + 1,
                                     0);
    // The index is the number of moves used: with a highest limit of 20 there are 21 entries, and
    // three wins in 12 moves put 3 at index 12. Adding up entries 0 to 15 gives the wins a limit
    // of 15 would have left. A number outside the array is passed over.
    for (const auto* p : won)
        if (p->movesUsed >= 0 && p->movesUsed < static_cast<int>(winsByMovesUsed.size()))
            ++winsByMovesUsed[static_cast<size_t>(p->movesUsed)];
    // `winRate` and `interval` rest on first tries, so a persona that retries is measured like the
    // others there; its later wins show in `passRate`.
    nlohmann::json figures{
        {"plays", plays.size()},
        {"wins", won.size()},
        {"winRate", Rounded(firstTryWins / n)},
        {"interval", Interval(firstTryWins, static_cast<int>(plays.size()))},
        {"passRate", Rounded(static_cast<double>(won.size()) / n)},
        {"moveLimit", limits.empty() ? 0 : limits.front()},
        {"movesUsed", ToJson(SpreadOf(plays, [](const auto& p) { return double(p.movesUsed); }))},
        {"movesLeft", ToJson(SpreadOf(plays, [](const auto& p) { return double(p.movesLeft); }))},
        {"movesLeftWhenWon", ToJson(SpreadOf(won, [](const auto& p) { return double(p.movesLeft); }))},
        {"winsByMovesUsed", winsByMovesUsed},
        {"meanChainLength", Rounded(chains ? double(pieces) / chains : 0, 100)},
        {"blastsPerPlay", Rounded(blasts / n, 100)},
        {"megaBlastsPerPlay", Rounded(megaBlasts / n, 100)},
        {"endings", endings},
        {"player", faults},
        {"cpuSecondsPerPlay", {{"mean", Rounded(cpu / n)}, {"max", Rounded(cpuMax)}}}};
    // Present only when the plays met different limits; `moveLimit` then holds the lowest of them.
    if (limits.size() > 1) figures["moveLimits"] = limits;
    return figures;
}

// Tries until the first win. A persona that does not retry meets the same board at every play, so
// its plays in order are its retries; one that retries counts its own tries at each play.
nlohmann::json TriesToFirstWin(const Plays& plays, int tries) {
    // `run` counts the plays since the last win and serves only personas with a single try. Lost,
    // lost, won, won, lost gives runs of 3 and 1: two wins, a mean of 2 and one play left over.
    int wins = 0, unwon = 0, total = 0, run = 0;
    for (const auto* p : plays) {
        if (tries > 1) {
            const auto won = std::find(p->tryEndings.begin(), p->tryEndings.end(), "won");
            if (won == p->tryEndings.end()) {
                ++unwon;
                continue;
            }
            ++wins;
            // The position in the list counts from 0, so a win at the second try has position 1
            // and adds 2.
            total += static_cast<int>(won - p->tryEndings.begin()) + 1;
            continue;
        }
        ++run;
        if (!Won(*p)) continue;
        ++wins;
        total += run;
        run = 0;
    }
    // For a single-try persona this is the losing streak at the end; for one that retries, it is
    // the number of plays in which no try won.
    if (tries == 1) unwon = run;
    nlohmann::json json{
        {"wins", wins}, {"unwonTries", unwon}, {"triesAtMost", tries > 1 ? tries : int(plays.size())}};
    // Null when nothing was won, so that it cannot be read as a mean of zero tries.
    json["mean"] = wins ? nlohmann::json(Rounded(double(total) / wins, 100)) : nlohmann::json(nullptr);
    return json;
}

// Works on tries, not plays: a play lost twice and then won adds two values. Endings and pieces
// left are matched by position, and the shorter list sets where to stop.
nlohmann::json GoalPiecesLeftWhenLost(const Plays& plays) {
    std::vector<double> left;
    for (const auto* p : plays)
        for (size_t i = 0; i < p->tryEndings.size() && i < p->goalPiecesLeft.size(); ++i)
            if (p->tryEndings[i] != "won") left.push_back(p->goalPiecesLeft[i]);
    Spread s;
    // Dividing inside the loop means that with no losses nothing is divided, and mean and sd stay
    // 0.
    for (double v : left) s.mean += v / static_cast<double>(left.size());
    for (double v : left) s.sd += (v - s.mean) * (v - s.mean) / static_cast<double>(left.size());
    s.sd = std::sqrt(s.sd);
    auto json = ToJson(s);
    json["losses"] = left.size();
    return json;
}

nlohmann::json PersonaFigures(const std::string& name, const Plays& plays) {
    // Made only to ask how many tries the persona takes; it plays nothing. A name that makes no
    // persona counts as having one try.
    const auto persona = Persona::Make(name, 0, 0);
    nlohmann::json figures = PlayFigures(plays);
    figures["triesToFirstWin"] = TriesToFirstWin(plays, persona ? persona->Attempts() : 1);
    figures["goalPiecesLeftWhenLost"] = GoalPiecesLeftWhenLost(plays);
    return figures;
}

// Best play's margin: the moves it has left when it wins.
nlohmann::json BestPlay(const Plays& plays) {
    Plays won;
    for (const auto* p : plays)
        if (Won(*p)) won.push_back(p);
    // -1 means that no win has been seen, and it stays in the report if there is none. Wins with
    // 5, 3 and 7 moves left give 3.
    int least = -1;
    for (const auto* p : won) least = least < 0 ? p->movesLeft : std::min(least, p->movesLeft);
    return {{"persona", GoalSeeker::kName},
            {"plays", plays.size()},
            {"wins", won.size()},
            {"movesToSpare", ToJson(SpreadOf(won, [](const auto& p) { return double(p.movesLeft); }))},
            {"leastToSpare", least}};
}

// The notes of each level's record, by level number; levels past the records have none.
std::map<int, std::string> LevelNotes(const LevelAnalysis::Options& options) {
    std::map<int, std::string> notes;
    std::ifstream in(options.assetsDir / (options.scene.empty() ? "catalogue.json" : "shooter.json"));
    // Parsing without exceptions: a missing or malformed file gives a value that is not an object,
    // and the report simply goes without notes.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array()) return notes;
    int number = 0;
    for (const auto& level : json["levels"]) {
        // Counted before the record is checked, so a level without notes still takes its number
        // and the later ones do not shift. Numbers start at 1.
        ++number;
        if (level.is_object() && level.contains("notes") && level["notes"].is_string())
            notes[number] = level["notes"].get<std::string>();
    }
    return notes;
}

} // namespace

// The 95% Wilson score interval for a win rate. 8 wins of 10 give about 0.490 to 0.943. Unlike a
// plain margin around the rate, it keeps a width at the extremes: 0 of 10 gives 0 to about 0.278.
// With no plays nothing is known, so it is the whole range.
std::pair<double, double> LevelAnalysis::WilsonInterval(int wins, int n) {
    if (n <= 0) return {0, 1};
    constexpr double z = 1.959964;
    const double p = static_cast<double>(wins) / n, nn = static_cast<double>(n);
    const double scale = 1 + z * z / nn;
    const double centre = (p + z * z / (2 * nn)) / scale;
    const double half = z / scale * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn));
    // Rounding can push an end slightly past 0 or 1, so both are held inside.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// PlayAll and Report both take their list from here, so the personas described are the ones that
// were played.
std::vector<std::string> LevelAnalysis::PersonasOf(const Options& options) {
    return options.personas.empty() ? Persona::PopulationNames() : options.personas;
}

nlohmann::json LevelAnalysis::Report(const Options& options, const std::vector<LevelPlay::Result>& results) {
    const auto names = PersonasOf(options);
    // The population is the personas that stand for players; a run of others alone is its own.
    std::vector<std::string> population;
    for (const auto& name : names)
        if (const auto* d = Persona::Find(name); d && d->inPopulation) population.push_back(name);
    if (population.empty()) population = names;
    const auto inPopulation = [&](const std::string& name) {
        return std::find(population.begin(), population.end(), name) != population.end();
    };
    // Holds pointers into `results`, which must stay unchanged while the report is built. The maps
    // also put levels and personas in order.
    std::map<int, std::map<std::string, Plays>> byLevel;
    for (const auto& r : results)
        byLevel[r.level][r.persona.empty() ? std::string(Persona::kBuiltIn) : r.persona].push_back(&r);
    const auto notes = LevelNotes(options);
    nlohmann::json levels = nlohmann::json::array();
    Plays everyPopulationPlay;
    for (const auto& [level, personas] : byLevel) {
        // Only the population's plays are pooled into the level's own figures; a persona outside
        // it shows up under `personas` alone, and under `bestPlay` if it is the goal seeker.
        Plays pooled;
        nlohmann::json each = nlohmann::json::object();
        for (const auto& [name, plays] : personas) {
            each[name] = PersonaFigures(name, plays);
            if (inPopulation(name)) pooled.insert(pooled.end(), plays.begin(), plays.end());
        }
        everyPopulationPlay.insert(everyPopulationPlay.end(), pooled.begin(), pooled.end());
        nlohmann::json entry{{"level", level}};
        entry.update(PlayFigures(pooled));
        // The range for `passRate`; `interval`, merged in just above, belongs to `winRate`.
        entry["passInterval"] = Interval(Count(pooled, Won), static_cast<int>(pooled.size()));
        if (const auto it = notes.find(level); it != notes.end()) {
            entry["notes"] = it->second;
            entry["breather"] = it->second.find("breather") != std::string::npos;
        }
        if (const auto it = personas.find(std::string(GoalSeeker::kName)); it != personas.end())
            entry["bestPlay"] = BestPlay(it->second);
        entry["personas"] = each;
        levels.push_back(entry);
    }
    nlohmann::json described = nlohmann::json::array();
    for (const auto& name : names)
        if (const auto* d = Persona::Find(name))
            described.push_back({{"name", d->name},
                                 {"strategy", d->strategy},
                                 {"errors", d->errors},
                                 {"inPopulation", inPopulation(name)}});
    // Player faults and processor time are taken over all plays, in the population or not, while
    // the `passRate` of the whole run is the population's.
    std::vector<const LevelPlay::Result*> all;
    for (const auto& r : results) all.push_back(&r);
    const nlohmann::json overall = PlayFigures(all);
    return {
        {"skill", options.skill},
        {"input", options.byKeys ? "keys" : "pointer"},
        {"tutorial", options.tutorial},
        {"personas", described},
        {"playsPerLevel", options.plays},
        {"firstLevel", options.first},
        {"lastLevel", options.last},
        {"plays", results.size()},
        {"population",
         {{"plays", everyPopulationPlay.size()}, {"passRate", PlayFigures(everyPopulationPlay)["passRate"]}}},
        {"player", overall["player"]},
        {"cpuSecondsPerPlay", overall["cpuSecondsPerPlay"]},
        {"levels", levels}};
}

// Progress and complaints go to `err`, so `out` carries nothing but the report. A broken play or a
// file that cannot be written makes the status 1 but does not stop the remaining output.
int LevelAnalysis::Run(const Options& options, std::ostream& out, std::ostream& err, bool terminal) {
    const auto started = std::chrono::steady_clock::now();
    const auto results = PlayAll(options, err, terminal);
    nlohmann::json report = Report(options, results);
    report["wallSeconds"] =
        Rounded(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 100);
    int status = 0;
    for (const auto& r : results)
        if (!r.broken.empty()) {
            err << "chainpop: " << r.broken << "\n";
            status = 1;
        }
    if (!options.reportFile.empty()) {
        std::ofstream file(options.reportFile);
        file << report.dump(2) << "\n";
        // A file that could not be opened leaves the stream failed, so this one test after writing
        // covers that too.
        if (!file) {
            err << "chainpop: cannot write the report to " << options.reportFile.string() << "\n";
            status = 1;
        }
    }
    if (!options.plotFile.empty()) {
        std::string error;
        if (!DifficultyPlot::Write(report, options.plotFile, error)) {
            err << "chainpop: " << error << "\n";
            status = 1;
        }
    }
    if (options.reportFile.empty()) out << report.dump(2) << "\n";
    return status;
}
