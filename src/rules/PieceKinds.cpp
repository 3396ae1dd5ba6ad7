/*
 * Linear searches of the constant table hand out pointers into it, valid for the whole run, or
 * nullptr; OfTemplate alone reports a miss.
 */
#include "rules/PieceKinds.h"

#include "platform/DebugCheck.h"

#include <string>

// Of indexes by enum value, so a misplaced row would otherwise yield another kind's names.
static_assert(
    [] {
        for (int i = 0; i < static_cast<int>(std::size(PieceKinds::kTable)); ++i)
            if (static_cast<int>(PieceKinds::kTable[i].kind) != i) return false;
        return true;
    }(),
    "the piece kinds' table is in the order of PieceKind");

PieceKind PieceKinds::OfTemplate(std::string_view templateName) {
    if (const PieceKindNames* names = FindTemplate(templateName)) return names->kind;
    engine::DebugCheck::Fail("no piece kind has the template '" + std::string(templateName) + "'");
    return PieceKind::Circle;
}

const PieceKindNames* PieceKinds::FindTemplate(std::string_view templateName) {
    // Some rows have a null risingTemplate, which must not be compared with a string_view.
    for (const PieceKindNames& names : kTable)
        if (templateName == names.templateName ||
            (names.risingTemplate && templateName == names.risingTemplate))
            return &names;
    return nullptr;
}

const PieceKindNames* PieceKinds::FindPicture(std::string_view picture) {
    for (const PieceKindNames& names : kTable)
        if (picture == names.picture) return &names;
    return nullptr;
}
