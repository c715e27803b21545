#pragma once

#include "engine/core/Node.h"

#include <vector>

class Music;

// Rubbing an overlay by its opacity, the gesture every rubbing scene shares: each counted
// move of a tool over the overlay takes one step of opacity towards the goal, and the rub
// sound plays on every `every`th count. An overlay that has got to 20 or less (wiped) or
// 240 or more (applied) is finished by the next move, which sets 0 or 255 exactly. The
// counter belongs to the scene, because what resets it and how widely it counts differ.
class Rubbing {
public:
    enum class Goal { Wipe, Apply };
    // Most rubs end the rub sound with the overlay; the nail polish remover lets it run.
    enum class OnFinish { StopEffects, KeepEffects };

    static constexpr int kWiped = 20;
    static constexpr int kApplied = 240;

    constexpr Rubbing(Goal goal, const char* sound, int every, OnFinish onFinish = OnFinish::StopEffects)
        : m_goal(goal), m_sound(sound), m_every(every), m_onFinish(onFinish) {}

    // The finished overlays a tool lay on at its last move: one stops the effects as the
    // tool comes onto it, not on every move that rests there, which would chop the sound.
    class Contact {
    public:
        // Each move of the tool, before its rubs.
        void moved() {
            m_last.swap(m_now);
            m_now.clear();
        }
        // The finger lifted.
        void clear() {
            m_last.clear();
            m_now.clear();
        }

    private:
        friend class Rubbing;
        // Notes the overlay for this move; whether it was not under the tool at the last one.
        bool cameOnto(const engine::Node* overlay);
        std::vector<const engine::Node*> m_last, m_now;
    };

    // One move over the overlay, with its sound on the scene's music; true when this move
    // finished it. The finishing move leaves the counter alone.
    bool rub(engine::Node* overlay, int& counter, Music& music, Contact& contact) const;

private:
    Goal m_goal;
    const char* m_sound;
    int m_every;
    OnFinish m_onFinish;
};
