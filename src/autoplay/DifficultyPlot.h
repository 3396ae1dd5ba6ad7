#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

// Draws a difficulty report as a picture: the win rate and the moves left after a win, level by
// level, over the bands the catalogue is tuned to.
class DifficultyPlot {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    // False with `error` naming the file when it cannot be written.
    static bool Write(const nlohmann::json& report, const std::filesystem::path& file, std::string& error);
};
