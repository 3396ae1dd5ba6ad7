/*
 * Keeps two records of each lesson, a bit in the run's helper and an integer in the settings, and
 * lets the run's bit win.
 */
#include "shell/LessonBook.h"

#include "levels/LevelManagerHelper.h"
#include "platform/Settings.h"

const char* LessonBook::Name(Lesson lesson) {
    switch (lesson) {
    case Lesson::Chain:
        return "chain";
    case Lesson::Blast:
        return "blast";
    case Lesson::MegaBlast:
        return "megaBlast";
    case Lesson::Obstacles:
        return "obstacles";
    case Lesson::Stars:
        return "stars";
    }
    return "";
}

LessonBook::LessonBook(engine::Settings& settings, engine::Ref<LevelManagerHelper> run)
    : _settings(settings), _run(std::move(run)) {}

bool LessonBook::On() const {
    return _run && _run->showLessons;
}

bool LessonBook::Seen(Lesson lesson) const {
    if (_run && (_run->lessonsThisRun & Bit(lesson)) != 0) return true;
    // The stored mark is passed over here, so a lesson stored as 1 shows again until MarkSeen sets
    // its bit.
    if (_run && _run->everyLesson) return false;
    return _settings.GetInt(Key(lesson), 0) != 0;
}

void LessonBook::MarkSeen(Lesson lesson) {
    if (_run) _run->lessonsThisRun |= Bit(lesson);
    // The bit is already set, so the lesson does not repeat in this run though nothing is stored.
    if (_run && _run->keepStoredProgress) return;
    _settings.SetInt(Key(lesson), 1);
    _settings.Flush();
}

void LessonBook::Reset() {
    if (_run) _run->lessonsThisRun = 0;
    for (Lesson lesson : kAll) _settings.DeleteKey(Key(lesson));
    _settings.Flush();
}
