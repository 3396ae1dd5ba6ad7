#pragma once

#include "levels/FaultList.h"
#include "platform/Math.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Typed reads of one authored JSON file. A field that is absent keeps the value it had (its default);
// a field of the wrong kind is a fault naming the file, the path and the value found.
class JsonReader {
public:
    JsonReader(std::string fileName, FaultList& report) : _file(std::move(fileName)), _report(report) {}

    const std::string& file() const { return _file; }
    // A syntax error is a fault naming the line and the column.
    std::optional<nlohmann::json> Parse(const std::string& text);

    bool IsObject(const nlohmann::json& value, const std::string& path, std::string_view what);
    bool IsArray(const nlohmann::json& value, const std::string& path, std::string_view what);
    // A required field that is missing is a fault; returns whether it is there.
    bool Require(const nlohmann::json& object, const std::string& key, const std::string& path,
                 std::string_view what);
    void WarnUnknown(const nlohmann::json& object, const std::string& path,
                     std::initializer_list<std::string_view> known);

    void Int(const nlohmann::json& object, const std::string& key, const std::string& path, int32_t& out);
    void Bool(const nlohmann::json& object, const std::string& key, const std::string& path, bool& out);
    void Float(const nlohmann::json& object, const std::string& key, const std::string& path, float& out);
    void String(const nlohmann::json& object, const std::string& key, const std::string& path,
                std::string& out);
    // Absent or null reads as none.
    void OptionalString(const nlohmann::json& object, const std::string& key, const std::string& path,
                        std::optional<std::string>& out);
    void IntArray(const nlohmann::json& object, const std::string& key, const std::string& path,
                  std::vector<int32_t>& out);
    void StringArray(const nlohmann::json& object, const std::string& key, const std::string& path,
                     std::vector<std::string>& out);
    void ColourArray(const nlohmann::json& object, const std::string& key, const std::string& path,
                     std::vector<engine::Color>& out);

    void Fault(const std::string& path, const std::string& message) { _report.Fault(_file, path, message); }
    void Warn(const std::string& path, const std::string& message) { _report.Warn(_file, path, message); }

    // The value as a short text for a message: "ten", 3.5, an object.
    static std::string Describe(const nlohmann::json& value);
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<engine::Color> ParseColour(std::string_view text);

private:
    std::optional<int32_t> ToInt(const nlohmann::json& value, const std::string& path);

    std::string _file;
    FaultList& _report;
};
