/*
 * Passes each message to the platform log at the matching level; Assert logs an error when its
 * condition is false, and execution then continues.
 */
#include "app/LoggerManager.h"

#include "platform/Log.h"

namespace Tessel {

void LoggerManager::Info(const std::string& message) {
    engine::Log::Info(message);
}

void LoggerManager::Warning(const std::string& message) {
    engine::Log::Warning(message);
}

void LoggerManager::Error(const std::string& message) {
    engine::Log::Error(message);
}

void LoggerManager::Assert(bool condition, const std::string& message) {
    if (!condition) engine::Log::Error(message);
}

} // namespace Tessel
