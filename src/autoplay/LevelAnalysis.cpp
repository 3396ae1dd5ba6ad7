#include "autoplay/LevelAnalysis.h"

#include "autoplay/DifficultyPlot.h"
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
#include <unistd.h>

namespace {

struct Job {
    int level;
    uint32_t seed;
};

struct Running {
    Job job;
    int fd;
};

struct Spread {
    double mean = 0;
    double sd = 0;
};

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

double Rounded(double v, double scale = 1000) {
    return std::round(v * scale) / scale;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

void WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The play's own process: it plays, hands its result back through the pipe and ends without
// running the parent's exit handlers.
[[noreturn]] void PlayInChild(const LevelPlay& play, Job job, int fd) {
    const LevelPlay::Result result = play.Play(job.level, job.seed);
    WriteAll(fd, result.ToJson().dump() + "\n");
    ::close(fd);
    ::_exit(0);
}

LevelPlay::Result Collect(const Running& running, int status) {
    const std::string text = ReadAll(running.fd);
    ::close(running.fd);
    try {
        return LevelPlay::Result::FromJson(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception&) {
        LevelPlay::Result crashed;
        crashed.level = running.job.level;
        crashed.seed = running.job.seed;
        crashed.broken = "level " + std::to_string(crashed.level) + ", seed " + std::to_string(crashed.seed) +
                         ": the play " +
                         (WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                              : "ended without a result");
        return crashed;
    }
}

class Progress {
public:
    Progress(std::ostream& out, bool terminal, const LevelAnalysis::Options& options)
        : _out(out), _terminal(terminal), _total((options.last - options.first + 1) * options.plays),
          _plays(options.plays) {}

    void Done(const LevelPlay::Result& r) {
        ++_done;
        auto& level = _levels[r.level];
        ++level.first;
        level.second += r.ending == "won" ? 1 : 0;
        if (_terminal) {
            constexpr int kWidth = 40;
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
    std::map<int, std::pair<int, int>> _levels;
};

} // namespace

std::vector<LevelPlay::Result> LevelAnalysis::PlayAll(const Options& options, std::ostream& progress,
                                                      bool terminal) {
    LevelPlay play;
    play.assetsDir = options.assetsDir;
    play.skill = options.skill;
    play.scene = options.scene;
    std::vector<Job> jobs;
    for (int k = 0; k < options.plays; ++k)
        for (int level = options.first; level <= options.last; ++level)
            jobs.push_back({level, SeedFor(level, k)});
    const int slots = options.jobs > 0 ? options.jobs : static_cast<int>(engine::WorkerPool::CoreCount());

    Progress bar(progress, terminal, options);
    std::vector<LevelPlay::Result> results;
    std::map<pid_t, Running> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < slots) {
            int fds[2];
            if (::pipe(fds) != 0) break;
            progress.flush();
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                PlayInChild(play, jobs[next], fds[1]);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            running[pid] = {jobs[next++], fds[0]};
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        results.push_back(Collect(it->second, status));
        running.erase(it);
        bar.Done(results.back());
    }
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    return results;
}

nlohmann::json LevelAnalysis::Report(const Options& options, const std::vector<LevelPlay::Result>& results) {
    std::map<int, std::vector<const LevelPlay::Result*>> byLevel;
    for (const auto& r : results) byLevel[r.level].push_back(&r);
    nlohmann::json levels = nlohmann::json::array();
    double cpu = 0, cpuMax = 0;
    std::map<std::string, int> faults{{"illegalChains", 0}, {"shiftedChains", 0}, {"emptyReleases", 0}};
    for (const auto& [level, plays] : byLevel) {
        std::vector<const LevelPlay::Result*> won;
        std::map<std::string, int> endings{{"won", 0}, {"outOfMoves", 0}, {"noValidMoves", 0}};
        int chains = 0, pieces = 0, blasts = 0, megaBlasts = 0;
        std::map<std::string, int> levelFaults{
            {"illegalChains", 0}, {"shiftedChains", 0}, {"emptyReleases", 0}};
        double levelCpu = 0, levelCpuMax = 0;
        for (const auto* p : plays) {
            if (p->ending == "won") won.push_back(p);
            if (!p->ending.empty()) ++endings[p->ending];
            chains += p->chains;
            pieces += p->chainPieces;
            blasts += p->blasts;
            megaBlasts += p->megaBlasts;
            levelFaults["illegalChains"] += p->illegalChains;
            levelFaults["shiftedChains"] += p->shiftedChains;
            levelFaults["emptyReleases"] += p->emptyReleases;
            levelCpu += p->cpuSeconds;
            levelCpuMax = std::max(levelCpuMax, p->cpuSeconds);
        }
        const auto n = static_cast<double>(plays.size());
        // How many wins took each number of moves: the player plays the same whatever the limit,
        // so this tells what win rate any tighter limit would give.
        std::vector<int> winsByMovesUsed(static_cast<size_t>(std::max(0, plays.front()->moveLimit)) + 1, 0);
        for (const auto* p : won)
            if (p->movesUsed >= 0 && p->movesUsed < static_cast<int>(winsByMovesUsed.size()))
                ++winsByMovesUsed[static_cast<size_t>(p->movesUsed)];
        cpu += levelCpu;
        cpuMax = std::max(cpuMax, levelCpuMax);
        for (const auto& [name, count] : levelFaults) faults[name] += count;
        levels.push_back(
            {{"level", level},
             {"plays", plays.size()},
             {"wins", won.size()},
             {"winRate", Rounded(static_cast<double>(won.size()) / n)},
             {"moveLimit", plays.front()->moveLimit},
             {"movesUsed", ToJson(SpreadOf(plays, [](const auto& p) { return double(p.movesUsed); }))},
             {"movesLeft", ToJson(SpreadOf(plays, [](const auto& p) { return double(p.movesLeft); }))},
             {"movesLeftWhenWon", ToJson(SpreadOf(won, [](const auto& p) { return double(p.movesLeft); }))},
             {"winsByMovesUsed", winsByMovesUsed},
             {"meanChainLength", Rounded(chains ? double(pieces) / chains : 0, 100)},
             {"blastsPerPlay", Rounded(blasts / n, 100)},
             {"megaBlastsPerPlay", Rounded(megaBlasts / n, 100)},
             {"endings", endings},
             {"player", levelFaults},
             {"cpuSecondsPerPlay", {{"mean", Rounded(levelCpu / n)}, {"max", Rounded(levelCpuMax)}}}});
    }
    return {{"skill", options.skill},
            {"playsPerLevel", options.plays},
            {"firstLevel", options.first},
            {"lastLevel", options.last},
            {"plays", results.size()},
            {"player", faults},
            {"cpuSecondsPerPlay",
             {{"mean", Rounded(results.empty() ? 0 : cpu / static_cast<double>(results.size()))},
              {"max", Rounded(cpuMax)}}},
            {"levels", levels}};
}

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
