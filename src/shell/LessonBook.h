#pragma once

#include "platform/Ref.h"
#include "shell/Lesson.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Settings;
}

class LevelManagerHelper;

// Which lessons the player has had: stored with the settings ("Lesson_chain" = 1, ...) and cleared
// with the progress, and the run's own account in the helper that outlives the scenes. A run that
// asked for the tutorial counts only its own lessons, so each shows again; a scripted run stores none.
class LessonBook {
public:
    static constexpr const char* kKeyPrefix = "Lesson_";
    static constexpr std::array<Lesson, 5> kAll{Lesson::Chain, Lesson::Blast, Lesson::MegaBlast,
                                                Lesson::Obstacles, Lesson::Stars};

    // The name the settings and the state dump use: "chain", "blast", "megaBlast", "obstacles", "stars".
    static const char* Name(Lesson lesson);
    static std::string Key(Lesson lesson) { return std::string(kKeyPrefix) + Name(lesson); }

    // `run` may be absent (a scene started on its own): lessons are then off.
    LessonBook(engine::Settings& settings, engine::Ref<LevelManagerHelper> run);

    // Whether this run teaches at all (not on a scripted run unless it asked for the tutorial).
    bool On() const;
    bool Seen(Lesson lesson) const;
    void MarkSeen(Lesson lesson);
    // Every lesson shows again: the stored marks and the run's go.
    void Reset();

private:
    static uint32_t Bit(Lesson lesson) { return 1u << static_cast<unsigned>(lesson); }

    engine::Settings& _settings;
    engine::Ref<LevelManagerHelper> _run;
};
