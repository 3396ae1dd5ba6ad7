/*
 * Keeps recent game reports in memory and, when a path was given, appends each as a JSON line. All
 * public calls go through Send.
 */
#include "platform/PublisherAnalytics.h"

#include <nlohmann/json.hpp>

namespace engine {

// An empty path means memory only. A problem found here keeps Send from opening the file.
PublisherAnalytics::PublisherAnalytics(const std::filesystem::path& file)
    : _file(file), _fileProblem(file.empty() ? std::string() : OutputFile::Check(file)) {}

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
    // Opens on first use; once _out has a problem, it is not tried again.
    if (!_file.empty() && _fileProblem.empty() && !_out.open() && _out.problem().empty())
        _out.Open(_file, OutputFile::Mode::Append);
    if (_out.open()) {
        nlohmann::json line = {{"event", report.kind}};
        // Absent fields are left out rather than written as null.
        if (report.level) line["level"] = *report.level;
        if (report.score) line["score"] = *report.score;
        if (report.completed) line["completed"] = *report.completed;
        _out.Write(line.dump() + "\n");
    }
    _reports.push_back(std::move(report));
    // Report 1025 pushes out the first.
    if (_reports.size() > kKept) _reports.pop_front();
}

} // namespace engine
