/*
 * Plays the friend-calling scene through its buttons and checks what it shows, logs and sends at
 * each stage. A run goes phone button, three dial taps, card button, write button, then
 * decorating, where a picture picked from a paged panel lands in a slot and the camera takes a
 * photo. A shared helper brings tests to that last stage by waiting for the scene's ready flag
 * before each tap. The capture service is a singleton shared between tests, so it is emptied
 * whenever a scene starts.
 */
#include "RoomSceneFixture.h"

#include "game/scenes/GamePlayScenceCallingFriend.h"

#include "engine/services/ScreenCapture.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Calling a friend on the real asset pack (room cleaning's fixture layouts do not name it),
// with the room fixture's finger and clock.
class CallingFriendTest : public RoomSceneFixture {
protected:
    using Scene = GamePlayScenceCallingFriend;

    // Hides the fixture's start template, which is why that one is called by its qualified name.
    // The clear drops a capture left pending by an earlier test, which could otherwise make
    // hasPending true before the camera is tapped.
    Scene* start() {
        Scene* c = MiniGameFixture::start<Scene>();
        engine::ScreenCapture::getInstance().clear();
        return c;
    }
    // Each step played as soon as it is armed, up to decorating.
    void toDecorating(Scene* c) {
        // Zero or more seconds counts as armed, so a flag that is already set passes too. ASSERT_
        // macros need a void function and return from this helper alone, not from the calling
        // test.
        ASSERT_GE(secondsUntil([&] { return c->phoneButtonReady; }), 0);
        tap(centre(c->buttons[0]));
        for (int i = 0; i < 3; ++i) {
            ASSERT_GE(secondsUntil([&] { return c->dialReady[i]; }), 0);
            tap(centre(c->mobile));
        }
        ASSERT_GE(secondsUntil([&] { return c->cardButtonReady; }), 0);
        tap(centre(c->buttons[1]));
        ASSERT_GE(secondsUntil([&] { return c->writeButtonReady; }), 0);
        tap(centre(c->buttons[2]));
        ASSERT_GE(secondsUntil([&] { return c->decorationEnabled; }), 0);
    }
    Vec2 pageButton(Scene* c, int b) { return centre(c->pageButtons[b]); }
    // Looks the picture up by the scene's current set and page, so the same index gives another
    // picture after a page turn; call it once the wanted set is open.
    Vec2 item(Scene* c, int i) { return centre(c->pictures[c->pickerSet][c->pickerPage][i]); }
    Vec2 camera(Scene* c) { return centre(c->cameraButton); }
    // The pictures of the set that are shown, as "page.item".
    std::vector<std::string> offered(Scene* c, int set) {
        std::vector<std::string> out;
        for (int p = 0; p < Scene::kPages; ++p) {
            for (int i = 0; i < Scene::kItems; ++i) {
                if (c->pictures[set][p][i]->isVisible()) {
                    out.push_back(std::to_string(p + 1) + "." + std::to_string(i + 1));
                }
            }
        }
        return out;
    }
    // An empty string stands for a slot that is hidden or is not a sprite.
    std::string slotPicture(Scene* c, int s) {
        auto* slot = dynamic_cast<engine::Sprite*>(c->slots[s]);
        return slot && slot->isVisible() ? slot->getPictureName() : "";
    }
};

// Waits measured straight after a tap come out one frame short of the full 1, 15, 2.5 and 12
// seconds, while the first, with no tap before it, is exactly 13.
TEST_F(CallingFriendTest, EachStageIsArmedAfterItsWait) {
    Scene* c = start();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->hintHand->getPosition(), (Vec2{320, 340}));
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return c->phoneButtonReady; }), 13.0);
    tap(centre(c->buttons[0]));
    EXPECT_TRUE(c->mobile->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return c->dialReady[0]; }), 1.0 - kFrame);
    EXPECT_TRUE(c->hintHand->isVisible());
    for (int i = 0; i < 3; ++i) {
        tap(centre(c->mobile));
        EXPECT_TRUE(c->digits[i]->isVisible());
        EXPECT_FALSE(c->hintHand->isVisible());
        if (i < 2) {
            EXPECT_DOUBLE_EQ(secondsUntil([&] { return c->dialReady[i + 1]; }), 1.0 - kFrame);
        }
    }
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return c->cardButtonReady; }), 15.0 - kFrame);
    EXPECT_FALSE(c->mobile->isVisible()) << "the call is over";
    EXPECT_EQ(c->girlpop1->getPosition(), (Vec2{204, 1200.99}));
    EXPECT_EQ(c->girlpop2->getPosition(), (Vec2{1200, 177.59}));
    tap(centre(c->buttons[1]));
    EXPECT_TRUE(c->card->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return c->writeButtonReady; }), 2.5 - kFrame);
    tap(centre(c->buttons[2]));
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return c->decorationEnabled; }), 12.0 - kFrame);
    for (engine::ProgressBar* bar : c->letters) {
        EXPECT_DOUBLE_EQ(bar->getPercentage(), 100);
    }
    EXPECT_EQ(c->pencil->getParent(), c) << "the pencil writes from the layer";
}

TEST_F(CallingFriendTest, TheCameraWaitsForADecorationAndForThePhotoUnderWay) {
    Scene* c = start();
    toDecorating(c);
    engine::ScreenCapture& capture = engine::ScreenCapture::getInstance();

    // Remembers the place in the log so that the checks below leave out sounds from the earlier
    // stages.
    std::size_t from = mark();
    tap(camera(c));
    EXPECT_FALSE(capture.hasPending()) << "nothing to photograph yet";
    EXPECT_TRUE(logged("effect", "file", from).empty());

    tap(centre(c->buttons[3]));
    tap(item(c, 1));
    EXPECT_EQ(slotPicture(c, 0), "CallingFriend/cardflower1/2.png");
    EXPECT_TRUE(c->decorated);
    EXPECT_FALSE(c->grid->isVisible()) << "choosing closes the picker";

    from = mark();
    tap(camera(c));
    tap(camera(c));
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/camera.mp3"), 1u) << "one photo at a time";
    EXPECT_TRUE(capture.hasPending());
    EXPECT_TRUE(c->photoFrame->isVisible());
    for (engine::Node* n :
         {static_cast<engine::Node*>(c->nextButton), static_cast<engine::Node*>(c->homeButton),
          static_cast<engine::Node*>(c->cameraButton), c->buttons[3], c->buttons[4], c->buttons[5],
          c->grid}) {
        EXPECT_FALSE(n->isVisible()) << n->getName() << " is off the photo";
    }
    fulfilCapture();
    EXPECT_TRUE(c->cameraReady);
    EXPECT_FALSE(c->photoFrame->isVisible());
    EXPECT_TRUE(c->buttons[3]->isVisible() && c->nextButton->isVisible() && c->cameraButton->isVisible());
    EXPECT_FALSE(c->grid->isVisible());
    auto sent = sentNames();
    // rfind with position 0 is a prefix test. The camera was tapped twice, so a count of 1 shows
    // that the second tap sent nothing.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& s) { return s.rfind("savePhoto@", 0) == 0; }),
              1);

    // A failed capture puts the buttons back and lets the camera try again; nothing is sent.
    tap(camera(c));
    ASSERT_TRUE(capture.hasPending());
    capture.fulfil(nullptr);
    EXPECT_TRUE(c->cameraReady);
    EXPECT_FALSE(c->photoFrame->isVisible());
    EXPECT_TRUE(c->buttons[3]->isVisible() && c->nextButton->isVisible() && c->homeButton->isVisible());
    EXPECT_EQ(sentNames().size(), sent.size());
    tap(camera(c));
    EXPECT_TRUE(capture.hasPending());
}

TEST_F(CallingFriendTest, PagesWrapAroundAndPageAndSlotTapsAreNotClaimed) {
    Scene* c = start();
    toDecorating(c);
    std::size_t from = mark();
    tap(centre(c->buttons[4]));
    EXPECT_EQ(c->pickerSet, 1);
    EXPECT_TRUE(c->grid->isVisible());
    EXPECT_EQ(offered(c, 1), (std::vector<std::string>{"1.1", "1.2", "1.3"}));
    EXPECT_EQ(count(logged("effect", "file", from), "selection.mp3"), 1u);
    EXPECT_EQ(logged("effects-stop", "ev", from).size(), 3u) << "each shown picture stops all effects";
    EXPECT_TRUE(c->touchSparkle->isActive()) << "an unclaimed touch gets no end to stop the sparkle";

    struct Step {
        int button;
        int page;
    };
    // Previous from the first page is the last; next from the last is the first.
    for (Step s : {Step{1, 3}, Step{0, 0}, Step{0, 1}, Step{0, 2}, Step{0, 3}, Step{0, 0}, Step{1, 3}}) {
        // Button 0 goes to the next page and button 1 to the previous one, over pages 0 to 3. The
        // walk ends on page 3, where the pick below is made.
        tap(pageButton(c, s.button));
        EXPECT_EQ(c->pickerPage, s.page);
        auto shownNow = offered(c, 1);
        ASSERT_EQ(shownNow.size(), 3u);
        EXPECT_EQ(shownNow.front(), std::to_string(s.page + 1) + ".1");
    }
    tap(item(c, 2));
    // With three pictures a page, index 2 on page 3 is 3 * 3 + 2 + 1 = 12, and set 1 reads from
    // cardflower2.
    EXPECT_EQ(slotPicture(c, 1), "CallingFriend/cardflower2/12.png");
    EXPECT_TRUE(offered(c, 1).empty());
}

// The camera hides only the picker panel: its pictures and page buttons keep their own
// flags, and must still answer nothing.
TEST_F(CallingFriendTest, AClosedPickerAnswersNoTap) {
    Scene* c = start();
    toDecorating(c);
    tap(centre(c->buttons[3]));
    tap(item(c, 0));
    ASSERT_TRUE(c->decorated);

    tap(centre(c->buttons[4]));
    // Both points are taken while the panel is open and reused after it is hidden, so the later
    // taps land where the picture and the next button were.
    Vec2 picture = item(c, 0);
    Vec2 next = pageButton(c, 0);
    tap(camera(c));
    ASSERT_FALSE(c->grid->isVisible());
    std::size_t from = mark();
    tap(centre(c->buttons[5])); // hidden for the photo
    EXPECT_EQ(c->pickerSet, 1);
    fulfilCapture();
    // Without these flags still set, the taps below could fail because of the pictures' own state
    // and would prove nothing about the closed panel.
    ASSERT_TRUE(c->pictures[1][0][0]->isVisible() && c->pageButtons[0]->isVisible()) << "their own flags";

    tap(next);
    EXPECT_EQ(c->pickerPage, 0);
    tap(picture);
    EXPECT_EQ(slotPicture(c, 1), "") << "slot 2 stays empty";
    EXPECT_EQ(count(logged("effect", "file", from), "decoration-apply.mp3"), 0u);
    EXPECT_EQ(count(logged("effect", "file", from), "selection.mp3"), 0u);
}

TEST_F(CallingFriendTest, PicturesAreChosenOnlyOnceTheWritingIsDone) {
    Scene* c = start();
    ASSERT_GE(secondsUntil([&] { return c->phoneButtonReady; }), 0);
    // The picker opened early, by hand, as a slot button would.
    c->grid->setVisible(true);
    c->gridFun();
    // The scene has come no further than the phone stage, so decorationEnabled is still off; a tap
    // on a picture must then place nothing.
    tap(item(c, 0));
    EXPECT_FALSE(c->decorated);
    EXPECT_EQ(slotPicture(c, 0), "");
}

} // namespace
