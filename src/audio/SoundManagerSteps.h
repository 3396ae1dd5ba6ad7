#pragma once

#include "audio/ScheduledSound.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <cstddef>
#include <vector>

namespace tessel {

// What both sound managers do in the same way each frame, on the fields each keeps for itself: the
// delayed effects and the music's fade-out.
class SoundManagerSteps {
public:
    // A manager's music fields.
    struct Music {
        engine::Ref<engine::AudioSource>& loop;
        engine::Ref<engine::AudioClip>& clip;
        bool& fadingOut;
        bool& playClipAfterFadeout;
        float& fadingVolume;
        float volume;
    };

    // Counts every waiting effect down by `elapsed` and plays each one that is due, in queue order,
    // through `play`; one that comes due leaves the queue before it plays.
    template <class Id, class Play>
    static void PlayDueSounds(std::vector<ScheduledSound<Id>>& queue, float elapsed, Play play) {
        size_t i = 0;
        while (i < queue.size()) {
            queue[i].time -= elapsed;
            if (queue[i].time > 0) {
                ++i;
                continue;
            }
            const ScheduledSound<Id> due = queue[i];
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            play(due);
        }
    }

    // Starts the music clip on the loop channel at the music volume.
    static void PlayMusicClip(const Music& music);
    // Starts a fade-out; true when music was playing. A fade in progress goes on from its level.
    static bool StopLoop(const Music& music);
    // One frame of a fade-out by `step`; at its end the channel stops and a pending clip starts.
    static void FadeMusic(const Music& music, float step);
};

} // namespace tessel
