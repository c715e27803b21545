#include "PackSceneFixture.h"

#include "game/scenes/GamePlayScenceEating.h"
#include "game/screens/LevelUp.h"

#include "engine/services/AudioEngine.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Eating and dancing on the real asset pack, with the shared finger and log helpers.
class EatingTest : public PackSceneFixture<GamePlayScenceEating> {
protected:
    // The table on stage, as its coming-in leaves it (after the guests have come on).
    GamePlayScenceEating* atTable() {
        GamePlayScenceEating* e = start();
        advance(4.5);
        e->table->setPosition(0, 0);
        return e;
    }
};

TEST_F(EatingTest, EachDishGoesOnlyToItsOwnMouth) {
    GamePlayScenceEating* e = atTable();
    // Indexed by dish: the first three belong to mouth 0, the fourth to mouth 1 and the last two
    // to mouth 2.
    const int mouthOf[6] = {0, 0, 0, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        // Armed by hand, so each dish can be tried without playing the ones before it.
        e->itemReady[i] = true;
        for (int m = 0; m < 3; ++m) {
            if (m == mouthOf[i]) {
                continue;
            }
            down(centre(e->items[i]));
            frames(1);
            move(centre(e->mouths[m]));
            EXPECT_TRUE(e->items[i]->isVisible()) << "dish " << i + 1 << " at mouth " << m + 1;
            up();
            // Gives the refused dish the 0.3 seconds it needs to slide back, so the next drag
            // finds it at rest.
            advance(0.3);
        }
        std::size_t from = mark();
        down(centre(e->items[i]));
        frames(1);
        move(centre(e->mouths[mouthOf[i]]));
        EXPECT_FALSE(e->items[i]->isVisible()) << "dish " << i + 1;
        EXPECT_FALSE(e->itemReady[i]);
        // Comparing the whole list shows that reaching the mouth starts one eating animation and
        // no other; the dish at index 4 gives "eating5".
        EXPECT_EQ(played("EatingandDancing.csb", from),
                  (std::vector<std::string>{"eating" + std::to_string(i + 1)}));
        up();
        advance(3.5);
    }
}

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(EatingTest, TheHandShowsTheMouthWhileADishIsHeld) {
    GamePlayScenceEating* e = atTable();
    e->itemReady[0] = true;
    ASSERT_FALSE(e->hintHand->isVisible());
    down(centre(e->items[0]));
    EXPECT_TRUE(e->hintHand->isVisible());
    up();
}

TEST_F(EatingTest, OnlyGirlThreeIdlesAtTheTableUntilTheMusicWhichEndsInPanelSeven) {
    GamePlayScenceEating* e = start();
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return e->flowerReady; }), 9.8);
    EXPECT_TRUE(e->hintHand->isVisible());
    tap(centre(e->flower));
    EXPECT_TRUE(e->girlFlower->isVisible());
    // (the hand shakes up and down by 5 points wherever it is put)
    EXPECT_NEAR(e->hintHand->getPosition().distance({324.34, 512.8}), 0, 5);
    // The tap on the flower used up one frame of the 16 seconds.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return e->itemReady[0]; }), 16 - kFrame);
    EXPECT_FALSE(e->girlFlower->isVisible());

    std::size_t from = mark();
    advance(30);
    for (const char* guest : {"Boy.csb", "Girl1.csb", "Girl2.csb"}) {
        EXPECT_TRUE(played(guest, from).empty()) << guest;
    }
    auto girl3 = played("Girl3.csb", from);
    // Looks for one idle animation among whatever she played in those 30 seconds, so their order
    // and number stay open.
    EXPECT_NE(std::find(girl3.begin(), girl3.end(), "CapAni"), girl3.end());

    // The music box, on and off: the background music gives way to the box's tune.
    e->musicOnReady = true;
    e->musicBox->setPosition(406, 205);
    from = mark();
    tap(centre(e->musicBox));
    EXPECT_TRUE(e->musicNotes->isVisible());
    EXPECT_EQ(logged("music-stop", "ev", from).size(), 1u);
    EXPECT_EQ(logged("effect", "loop", from), (std::vector<std::string>{"true"}));
    tap(centre(e->musicBox));
    EXPECT_FALSE(e->musicOffReady) << "off only after the dance";
    // Two taps have passed since the dance began, the one that started it and the one that was
    // ignored, and each took a frame.
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return e->musicOffReady; }), 10 - 2 * kFrame);
    girl3 = played("Girl3.csb", from);
    EXPECT_EQ(girl3, (std::vector<std::string>{"girlDancing"})) << "no idling while she dances";
    std::size_t off = mark();
    tap(centre(e->musicBox));
    EXPECT_FALSE(e->musicNotes->isVisible());
    EXPECT_EQ(logged("effects-stop", "ev", off).size(), 1u);
    EXPECT_EQ(logged("music", "file", off), (std::vector<std::string>{"sounds/bg.mp3"}));

    // The book ticks, and 8 s after the music stops the panel opens with number 7.
    auto panel = [&]() -> LevelUp* {
        for (const auto& c : e->getChildren()) {
            if (auto* p = dynamic_cast<LevelUp*>(c.get())) {
                return p;
            }
        }
        return nullptr;
    };
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return panel() != nullptr; }), 8 - kFrame);
    EXPECT_EQ(played("Book1.csb", off), (std::vector<std::string>{"TickAni"}));
    EXPECT_EQ(panel()->sceneNumber, 7);
    // The one stop counted since the mark is the tap that turned the box off, so the count would
    // reach 2 if the ending stopped effects as well.
    EXPECT_EQ(logged("effects-stop", "ev", off).size(), 1u) << "finishing stops no effects";
    EXPECT_EQ(e->homeButton->getScale(), 0);
}

// Leaving while the box plays, or muting it meanwhile, leaves the background music running
// at the player's volume.
TEST_F(EatingTest, TheBackgroundMusicComesBackHoweverTheMusicBoxEnds) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    enum class End { Home, Next, MutedThenOff };
    for (End end : {End::Home, End::Next, End::MutedThenOff}) {
        audio.playBackgroundMusic("sounds/bg.mp3", true);
        GamePlayScenceEating* e = start();
        frames(1);
        e->stopAllActions();
        e->musicOnReady = true;
        e->musicBox->setPosition(406, 205);
        tap(centre(e->musicBox));
        ASSERT_FALSE(audio.isBackgroundMusicPlaying());
        switch (end) {
        case End::Home:
            tap(centre(e->homeButton));
            break;
        case End::Next:
            tap(centre(e->nextButton));
            break;
        case End::MutedThenOff:
            e->toggleSound();
            e->musicOffReady = true;
            tap(centre(e->musicBox));
            break;
        }
        advance(1);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << int(end);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), end == End::MutedThenOff ? 0.0 : 1.0) << int(end);
        store().setBoolForKey("soundState", true);
    }
}

} // namespace
