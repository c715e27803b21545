#pragma once

#include "engine/core/Node.h"

// Rubbing by opacity: every counted move of a tool over an overlay changes the overlay's
// opacity by one, down when wiping it off, up when applying it; the rub sound is due on
// every `cadence`th counted move. The scene keeps the counter, because what resets it and
// what else a finished overlay does differ from scene to scene.
class Rubbing {
public:
    enum class Goal { Wipe, Apply };
    enum class Result { Rubbed, SoundDue, Finished };

    // A wiped overlay is done at this opacity or less, an applied one at this or more.
    static constexpr int kWiped = 20;
    static constexpr int kApplied = 240;
    static constexpr int kCadence = 40;

    Rubbing(Goal goal, int& counter, int cadence = kCadence);

    // One move over the overlay. Finished: it was already at its threshold, and is now set
    // to fully clear or fully painted; the counter is left alone.
    Result rub(engine::Node* overlay);

private:
    Goal m_goal;
    int* m_counter;
    int m_cadence;
};
