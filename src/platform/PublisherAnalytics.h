#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {

// The publisher's analytics service: each report becomes one JSON line in analytics.jsonl.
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
    // Why the file did not open ("is a folder"); empty when it did or none was asked for.
    const std::string& fileProblem() const { return _fileProblem; }

private:
    void Send(Report report);

    std::ofstream _out;
    std::string _fileProblem;
    std::deque<Report> _reports;
};

} // namespace engine
