#pragma once

#include <string>

namespace Tessel {

// Writes the framework's log lines to the platform log.
class LoggerManager {
public:
    void Initialise() {}
    void DoOnApplicationPause(bool /*pauseStatus*/) {}
    void Info(const std::string& message);
    void Warning(const std::string& message);
    void Error(const std::string& message);
    void Assert(bool condition, const std::string& message);
};

} // namespace Tessel
