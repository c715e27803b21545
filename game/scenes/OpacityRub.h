#pragma once

#include "engine/core/Node.h"

class Music;

// Rubbing an overlay by its opacity, the gesture several scenes share: every counted move
// of a tool over the overlay takes one step of opacity towards its end, and a rub sound
// plays on every Nth count. An overlay that has got to 20 or less (wiped) or 240 or more
// (applied) is finished by the next move, which sets 0 or 255 exactly and stops the
// effects. The counter belongs to the scene, which decides how widely it counts.
class OpacityRub {
public:
    enum class Rule { Wipe, Apply };
    struct Sound {
        const char* file;
        int every;
    };
    static constexpr int kWiped = 20;
    static constexpr int kApplied = 240;

    explicit OpacityRub(Music& music) : m_music(&music) {}

    // One move over the overlay; true when this move finished it.
    bool rub(engine::Node* overlay, Rule rule, const Sound& sound, int& counter) const;
    static bool reachedEnd(const engine::Node* overlay, Rule rule);

private:
    Music* m_music;
};
