#pragma once

#include "levels/FaultList.h"
#include "levels/LevelCatalogue.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

// What a kind of catalogue needs beyond the common checks; it adds its faults to the list.
using CatalogueCheck = std::function<void(const LevelCatalogue&, FaultList&)>;

// `chainpop --check-levels FILE [--limits FILE]`: validates a catalogue and its limits (the default
// limits file of CatalogueLoader unless named), writes every warning and fault line to `out`, and
// returns the exit status: 0 when no fault was found, 1 otherwise. With `knownTemplates`, template
// names are checked against them too; `moreChecks` runs on a catalogue that passed the common ones.
int CheckLevelsCommand(const std::filesystem::path& catalogue,
                       const std::optional<std::filesystem::path>& limits, std::ostream& out,
                       const std::optional<std::set<std::string>>& knownTemplates = std::nullopt,
                       const CatalogueCheck& moreChecks = {});
