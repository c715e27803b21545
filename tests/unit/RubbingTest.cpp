/*
 * Drives Rubbing alone, without the room scene, on a bare node that stands as the overlay, and
 * checks how its opacity, move counter, sounds and the final stop work together.
 */
#include "RoomSceneFixture.h"

#include "game/base/Music.h"
#include "game/scenes/Rubbing.h"

namespace {

using Goal = Rubbing::Goal;
using OnFinish = Rubbing::OnFinish;

class RubbingTest : public RoomSceneFixture {};

// Rubbed from a start opacity until finished: the moves it took, where it ended, the rub
// sounds played and whether finishing stopped the effects.
TEST_F(RubbingTest, StepsToItsEndWithTheSoundOnItsCadence) {
    struct Case {
        const char* name;
        Goal goal;
        OnFinish onFinish;
        int start;
        int moves;
        int end;
        std::size_t sounds;
        std::size_t stops;
    };
    const char* sound = "sounds/spider-cleaning.mp3";
    // The sound is due every second counted move. Wipe goes 25 to 20 in five moves and the sixth
    // jumps to 0, with sounds on moves 2 and 4. Apply goes 236 to 240 in four and the fifth jumps
    // to 255. From 3 the first move finishes at once, so nothing is counted or played.
    for (const Case& c : {
             Case{"wipe", Goal::Wipe, OnFinish::StopEffects, 25, 6, 0, 2, 1},
             Case{"apply, the sound left running", Goal::Apply, OnFinish::KeepEffects, 236, 5, 255, 2, 0},
             Case{"already wiped", Goal::Wipe, OnFinish::StopEffects, 3, 1, 0, 0, 1},
         }) {
        Music music;
        Rubbing rubbing(c.goal, sound, 2, c.onFinish);
        auto overlay = engine::Node::create();
        overlay->setOpacity(static_cast<std::uint8_t>(c.start));
        std::size_t from = mark();
        int counter = 0;
        // Starts at 1 because the finishing call returns true and ends the loop without entering
        // its body. The cap of 300 stops a rub that never finishes.
        int moves = 1;
        while (!rubbing.rub(overlay.get(), counter, music) && moves < 300) {
            ++moves;
        }
        EXPECT_EQ(moves, c.moves) << c.name;
        EXPECT_EQ(overlay->getOpacity(), c.end) << c.name;
        EXPECT_EQ(counter, c.moves - 1) << c.name << ": the finishing move is not counted";
        EXPECT_EQ(count(logged("effect", "file", from), sound), c.sounds) << c.name;
        EXPECT_EQ(logged("effects-stop", "ev", from).size(), c.stops) << c.name;
    }
}

} // namespace
