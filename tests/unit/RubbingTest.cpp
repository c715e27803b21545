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
        int moves = 1;
        Rubbing::Contact contact;
        while (!rubbing.rub(overlay.get(), counter, music, contact) && moves < 300) {
            contact.moved();
            ++moves;
        }
        EXPECT_EQ(moves, c.moves) << c.name;
        EXPECT_EQ(overlay->getOpacity(), c.end) << c.name;
        EXPECT_EQ(counter, c.moves - 1) << c.name << ": the finishing move is not counted";
        EXPECT_EQ(count(logged("effect", "file", from), sound), c.sounds) << c.name;
        EXPECT_EQ(logged("effects-stop", "ev", from).size(), c.stops) << c.name;
    }
}

// A tool resting on a finished overlay stops the effects once, as it comes onto it: moving
// over it, with an unfinished neighbour sounding, must not chop that sound on every move.
TEST_F(RubbingTest, AFinishedOverlayStopsTheEffectsOnceAsTheToolComesOntoIt) {
    Music music;
    Rubbing rubbing(Goal::Apply, "sounds/spider-cleaning.mp3", 2);
    auto done = engine::Node::create();
    auto open = engine::Node::create();
    done->setOpacity(255);
    open->setOpacity(0);
    Rubbing::Contact contact;
    int counter = 0;
    std::size_t from = mark();
    // On both for 50 moves, then off the finished one for a move, then back on it.
    for (int move = 0; move < 60; ++move) {
        contact.moved();
        if (move != 50) {
            EXPECT_TRUE(rubbing.rub(done.get(), counter, music, contact));
        }
        rubbing.rub(open.get(), counter, music, contact);
    }
    EXPECT_EQ(logged("effects-stop", "ev", from).size(), 2u);
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/spider-cleaning.mp3"), 30u);
    contact.clear();
    from = mark();
    rubbing.rub(done.get(), counter, music, contact);
    EXPECT_EQ(logged("effects-stop", "ev", from).size(), 1u) << "a new touch comes onto it afresh";
}

} // namespace
