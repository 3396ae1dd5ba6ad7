#pragma once

#include "levels/FaultList.h"
#include "levels/LevelCatalogue.h"

#include <string>

// What the aim-and-shoot levels need beyond any catalogue's checks: no more piece colours than the
// projectile comes in, only the rising pieces and the shooting board, a board that never refills, and
// goals that the pieces of one fill can meet. One line per fault, naming the file, the record and
// the field.
class ShootingLevelsValidator {
public:
    ShootingLevelsValidator(const LevelCatalogue& catalogue, FaultList& report, std::string catalogueName,
                            std::string limitsName);

    void Validate();

private:
    void CheckColours();
    void CheckShapes();
    void CheckBoards();
    void CheckLevel(const LevelData& level, const std::string& path);
    void CheckGoalTotal(const LevelData& level, const std::string& path);
    void CheckBoard(const std::string& name, const std::string& path);
    // The pieces one fill of the level's board puts in, the fewest of the boards it may be given.
    int64_t PiecesOfOneFill(const LevelData& level) const;

    const LevelCatalogue& _catalogue;
    FaultList& _report;
    std::string _catalogueName;
    std::string _limitsName;
};
