#pragma once

#include "app/LoggerManager.h"

#include <string>

namespace Tessel {

// Static façade over the logger manager handed in at start-up; lines are dropped until then.
class TesselLogger {
public:
    static void InitialiseLogger(LoggerManager* loggerManager) {
        if (loggerManager) _loggerManager = loggerManager;
    }
    static void Info(const std::string& message) {
        if (_loggerManager) _loggerManager->Info(message);
    }
    static void Warning(const std::string& message) {
        if (_loggerManager) _loggerManager->Warning(message);
    }
    static void Error(const std::string& message) {
        if (_loggerManager) _loggerManager->Error(message);
    }
    static void Assert(bool condition, const std::string& message) {
        if (_loggerManager) _loggerManager->Assert(condition, message);
    }

    // Only the owner of the manager calls this, as it dies at the end of the process (or of a test).
    static void Forget(LoggerManager* manager) {
        if (_loggerManager == manager) _loggerManager = nullptr;
    }

private:
    static inline LoggerManager* _loggerManager = nullptr;
};

} // namespace Tessel
