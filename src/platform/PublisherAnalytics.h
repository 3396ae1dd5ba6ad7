#pragma once

#include "platform/OutputFile.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The publisher's analytics service: each report becomes one JSON line in analytics.jsonl. The file
// is made at the first report, so a run that never gets as far as playing leaves no file behind.
class PublisherAnalytics {
public:
    struct Report {
        std::string kind; // "game_started" or "game_finished"
        std::optional<std::string> level;
        std::optional<float> score;
        std::optional<bool> completed;
    };

    // The latest reports are kept for whoever asks; the file holds them all.
    static constexpr size_t kKept = 1024;

    PublisherAnalytics() = default;
    explicit PublisherAnalytics(const std::filesystem::path& file);

    void GameStarted(std::optional<std::string> level);
    void GameFinished(float score);
    void GameFinished(bool completed, float score, std::string level);

    // The latest reports, oldest first.
    const std::deque<Report>& reports() const { return _reports; }
    // Why the file cannot be written or stopped being written ("is a folder"); empty while all is well
    // or none was asked for.
    const std::string& fileProblem() const { return _out.problem().empty() ? _fileProblem : _out.problem(); }

private:
    void Send(Report report);

    std::filesystem::path _file;
    OutputFile _out;
    // What was found at start-up in place of the file.
    std::string _fileProblem;
    std::deque<Report> _reports;
};

} // namespace engine
