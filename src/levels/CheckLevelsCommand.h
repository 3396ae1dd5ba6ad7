#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>

// `chainpop --check-levels FILE [--limits FILE]`: validates a catalogue and its limits (limits.json
// next to the catalogue unless named), writes every warning and fault line to `out`, and returns the
// exit status: 0 when no fault was found, 1 otherwise. With `knownTemplates`, template names are
// checked against them too.
int CheckLevelsCommand(const std::filesystem::path& catalogue,
                       const std::optional<std::filesystem::path>& limits, std::ostream& out,
                       const std::optional<std::set<std::string>>& knownTemplates = std::nullopt);
