#include "platform/PublisherAnalytics.h"

#include "platform/DataFile.h"

#include <nlohmann/json.hpp>

namespace engine {

PublisherAnalytics::PublisherAnalytics(const std::filesystem::path& file) {
    if (file.empty()) return;
    _out.open(file, std::ios::out | std::ios::app);
    if (!_out) _fileProblem = DataFile::WhyNotWritable(file);
}

void PublisherAnalytics::GameStarted(std::optional<std::string> level) {
    Send({"game_started", std::move(level), std::nullopt, std::nullopt});
}

void PublisherAnalytics::GameFinished(float score) {
    Send({"game_finished", std::nullopt, score, std::nullopt});
}

void PublisherAnalytics::GameFinished(bool completed, float score, std::string level) {
    Send({"game_finished", std::move(level), score, completed});
}

void PublisherAnalytics::Send(Report report) {
    if (_out) {
        nlohmann::json line = {{"event", report.kind}};
        if (report.level) line["level"] = *report.level;
        if (report.score) line["score"] = *report.score;
        if (report.completed) line["completed"] = *report.completed;
        _out << line.dump() << '\n';
        _out.flush();
    }
    _reports.push_back(std::move(report));
    if (_reports.size() > kKept) _reports.pop_front();
}

} // namespace engine
