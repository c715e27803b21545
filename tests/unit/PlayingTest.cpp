/*
 * Runs the playing scene frame by frame with scripted touches and checks its nodes, its flags and
 * the event log. The tests follow the order of play: the introduction arms the board, the board
 * leads to the colouring steps, the pieces are dropped one after another, and the camera hands
 * over to the snapshot scene. Later stages are entered by setting the scene's ready flags
 * directly, so a test need not play through what comes before. The store carries the touch lock
 * and the banner settings between test and scene.
 */
#include "PackSceneFixture.h"

#include "game/scenes/GamePlayScencePlaying.h"
#include "game/screens/GamePlaySceneSnapShot.h"

#include "engine/services/ScreenCapture.h"

using engine::Director;
using engine::Vec2;

namespace {

// The playing scene on the pack's own layouts, with the shared finger and log.
class PlayingTest : public PackSceneFixture<GamePlayScencePlaying> {
protected:
    // The capture service is one shared instance, so it is cleared on both sides of a test.
    // Otherwise a request left by one test could still be pending in the next.
    void SetUp() override {
        PackSceneFixture::SetUp();
        engine::ScreenCapture::getInstance().clear();
    }
    void TearDown() override {
        engine::ScreenCapture::getInstance().clear();
        PackSceneFixture::TearDown();
    }
    GamePlayScencePlaying* playing() const { return running<GamePlayScencePlaying>(); }
    // The colouring and puzzle panels lie on the root, so their children's boxes are
    // where the layer's touches land.
    static Vec2 at(engine::Node* node) { return node->getBoundingBox().center(); }
    // Where the way back ends. A brush more than 10 units from here half a second after a new
    // pick-up was not carried home.
    static constexpr Vec2 kBrushRest{803.19, 58.76};
};

TEST_F(PlayingTest, TheIntroductionArmsTheBoardAfterItsSpeech) {
    GamePlayScencePlaying* p = start();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(logged("effect", "file").back(), "sounds/playingstart.mp3");
    EXPECT_TRUE(p->calendar->isVisible()) << "made visible as the scene is built";
    EXPECT_FALSE(p->oldgirl->isVisible());
    EXPECT_FALSE(p->hintHand->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->boardReady; }), 7.8);
    EXPECT_TRUE(p->hintHand->isVisible());
    EXPECT_EQ(logged("anim", "name"), (std::vector<std::string>{"TreeAni", "Breath", "PopupCome", "lip1",
                                                                "lipandHair", "PopUpOut", "Shownew"}));

    tap(at(p->nextButton));
    frames(30);
    EXPECT_EQ(playing(), p) << "the next button of the last scene leads nowhere";
    tap(at(p->board));
    EXPECT_FALSE(p->boardReady);
    EXPECT_FALSE(p->hintHand->isVisible());
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->colourStepReady[0]; }), 1.5 - kFrame);
}

// The let-go itself is in LetGoTest, beside every scene's other dragged items.
TEST_F(PlayingTest, ABrushLetGoKeepsItsColourAndRubsOnlyOverTheDrawing) {
    GamePlayScencePlaying* p = start();
    frames(1);
    // Stands in for the introduction and the tap on the board, which would otherwise have to be
    // played first.
    p->colourStepReady[0] = true;
    down(at(p->brush));
    ASSERT_TRUE(p->brushDragging[0]);
    EXPECT_EQ(p->brush->getAnchorPoint(), (Vec2{0.5, 0.5}));
    rubOver({150, 150}, 40);
    EXPECT_EQ(p->drawings[0]->getOpacity(), 0) << "away from the drawing nothing is coloured";
    EXPECT_EQ(p->rubCount, 0);
    // Each move over the drawing adds 1 to its opacity and takes 1 from the outline: 100 moves
    // give 100 and 255 - 100 = 155. The 40 moves elsewhere left no trace.
    rubOver(at(p->drawings[0]), 100);
    EXPECT_EQ(p->drawings[0]->getOpacity(), 100);
    EXPECT_EQ(p->outlines[0]->getOpacity(), 155);
    up();
    EXPECT_EQ(p->brush->getAnchorPoint(), (Vec2{1, 1}));
    advance(0.3 + kFrame);

    // Picked up again during the way back, it stays in the finger.
    down(at(p->brush));
    frames(1);
    move({150, 150});
    up();
    frames(3);
    down(at(p->brush));
    EXPECT_TRUE(p->brushDragging[0]);
    // Longer than a way back needs, so one still running would have brought the brush to its rest
    // by now.
    advance(0.5);
    EXPECT_GT(p->brush->getPosition().distance(kBrushRest), 10) << "the way back stopped";
    // The count goes on across a let-go: 100 moves before it and 141 now make 241. The step then
    // sets both opacities to their end values, as 241 single steps would fall short of 255.
    rubOver(at(p->drawings[0]), 141);
    EXPECT_EQ(p->rubCount, 0) << "step 1 ended on its 241st move and starts the count again";
    EXPECT_FALSE(p->brushDragging[0]);
    EXPECT_EQ(p->drawings[0]->getOpacity(), 255);
    EXPECT_EQ(p->outlines[0]->getOpacity(), 0);
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->colourStepReady[1]; }), 3.5);
    EXPECT_EQ(p->drawings[0]->getScale(), 0);
    EXPECT_EQ(p->outlines[1]->getScale(), 1);
}

TEST_F(PlayingTest, OnlyThePulsingPieceAnswersAndTheLastStartsTheStory) {
    GamePlayScencePlaying* p = start();
    frames(1);
    p->pieceReady[0] = true;
    // Remembers the log's length, so that the introduction's animations stay out of the
    // comparisons below.
    std::size_t from = mark();
    tap(at(p->pieces[1]));
    EXPECT_TRUE(logged("anim", "name", from).empty()) << "piece 2 waits its turn";
    tap(at(p->pieces[0]));
    EXPECT_EQ(logged("anim", "name", from), (std::vector<std::string>{"Drop1"}));
    EXPECT_EQ(p->pieces[0]->getScale(), 1.0) << "restored before it drops";
    EXPECT_DOUBLE_EQ(secondsUntil([&] { return p->pieceReady[1]; }), 1.5 - kFrame);

    // Setting each flag by hand skips the wait between pieces. Index 8 is the ninth and last
    // piece, whose drop starts the story.
    for (int i = 1; i < 9; ++i) {
        p->pieceReady[i] = true;
        tap(at(p->pieces[i]));
    }
    from = mark();
    advance(5.0);
    EXPECT_FALSE(p->girl->isVisible());
    EXPECT_TRUE(p->oldgirl->isVisible());
    EXPECT_FALSE(p->gardenBoy->isVisible());
    EXPECT_FALSE(p->football->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(p->boy)->getPictureName(), "CallingFriend/oldboy.png");
    advance(15.3);
    EXPECT_EQ(logged("anim", "name", from).back(), "NewPop1Out");
    EXPECT_EQ(playing(), p) << "no panel: the scene stays";
}

TEST_F(PlayingTest, TheCameraClosesTheLockAndAFailedCaptureOpensItAgainWithTheBannerScalingEitherWay) {
    store().setBoolForKey("scaleY", true);
    store().setIntegerForKey("adData", 64);
    // The failed capture comes first because the scene survives it; a successful one ends in
    // another scene.
    for (bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds);
        GamePlayScencePlaying* p = start();
        advance(1);          // during the introduction
        p->setSceneScale(p); // as when the interstitial closes
        ASSERT_LT(p->getScaleY(), 1.0) << "squeezed for the banner";
        const std::vector<engine::Node*> off{p->homeButton, p->cameraButton, p->tickBook, p->popup,
                                             p->gardenEye};
        // A failed capture must bring back what was there, not show everything: a node hidden
        // before the tap has to stay hidden.
        std::vector<bool> before;
        for (engine::Node* n : off) {
            before.push_back(n->isVisible());
        }
        // The layer is squeezed here, so a box centre in its own coordinates is no longer where a
        // touch lands and must be converted.
        tap(p->convertToWorldSpace(at(p->cameraButton)));
        // The default is the opposite of the expected value, here and after the failed capture, so
        // a key that was never written fails the check.
        EXPECT_FALSE(store().getBoolForKey("touchState", true));
        for (engine::Node* n : off) {
            EXPECT_FALSE(n->isVisible());
        }
        EXPECT_TRUE(p->photoFrame->isVisible());
        EXPECT_EQ(p->getScaleY(), 1.0) << "the photo is taken unscaled";
        ASSERT_TRUE(engine::ScreenCapture::getInstance().hasPending());
        // Drops earlier messages, so that the first name found afterwards was sent because of the
        // capture's result.
        toJava.clear();
        fulfilCapture(succeeds);
        EXPECT_LT(p->getScaleY(), 1.0) << "squeezed for the banner again";
        EXPECT_EQ(sentNames().front().substr(0, 6), "showAd");
        if (!succeeds) {
            EXPECT_TRUE(store().getBoolForKey("touchState", false)) << "a failed capture: the scene plays on";
            for (std::size_t i = 0; i < off.size(); ++i) {
                EXPECT_EQ(off[i]->isVisible(), before[i]) << off[i]->getName();
            }
            EXPECT_FALSE(p->photoFrame->isVisible());
        }
        advance(1);
        if (succeeds) {
            EXPECT_EQ(Director::getInstance().getRunningScene()->getScreenName(), "GamePlaySceneSnapShot");
        } else {
            EXPECT_EQ(playing(), p) << "and leads nowhere";
        }
    }
}

} // namespace
