/*
 * Checks how a timeline loaded from a layout file drives the node it runs on and the nodes below
 * it, both paused at a frame and played as a named range. The set-up puts Scene.csb on stage and
 * runs its timeline as an action of the root; the tests then move the clock and read nodes,
 * current frame and log. Timeline frames count 60 to the second while one step of frames() lasts
 * 1/30 of a second, so a playing timeline moves two frames a step. The range "jump" covers frames
 * 0 to 60 and "tail" 60 to 120.
 */
#include "LayoutFixture.h"

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"

using namespace engine;

namespace {

class TimelineTest : public LayoutFixture {
protected:
    // Scene.csb on stage with its timeline running on the root.
    void SetUp() override {
        // Has to come first, as the lines below add to the layer that comes from the base fixture.
        LayoutFixture::SetUp();
        root = layer->addChild(LayoutLoader::createNode("Scene.csb"));
        timeline = static_cast<Timeline*>(root->runAction(Timeline::create("Scene.csb")));
        hero = static_cast<Sprite*>(root->getChildByName("hero"));
        bg = root->getChildByName("bg");
        group = root->getChildByName("group");
        eye = group->getChildByName("eye");
    }
    Node* root = nullptr;
    Timeline* timeline = nullptr;
    Sprite* hero = nullptr;
    Node* bg = nullptr;
    Node* group = nullptr;
    Node* eye = nullptr;
};

TEST_F(TimelineTest, PausingAtAFrameGivesEveryTrackedNodeItsStateThere) {
    ASSERT_TRUE(timeline);
    EXPECT_EQ(linesWith({"Scene.csb", "nowhere/to/be/found"}).size(), 1u) << "an unknown path is logged once";

    timeline->gotoFrameAndPause(30);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(hero->getPosition(), (Vec2{30, 60}));
    EXPECT_EQ(hero->getOpacity(), 64) << "quadIn half way is a quarter of 255";
    EXPECT_EQ(hero->getPictureName(), "tall.png") << "a key's picture from its own frame on";
    EXPECT_EQ(hero->getLocalZOrder(), 0);
    EXPECT_TRUE(bg->isVisible());
    EXPECT_EQ(bg->getScaleX(), 1) << "a hold key keeps its value up to the next key";
    EXPECT_NEAR(eye->getRotation(), 45, 1e-9) << "sineInOut half way";
    EXPECT_EQ(group->getPosition().x, 100);

    // Half way from 0 to 100 on a cubic ease-out: 1 - 0.5 cubed is 0.875, which gives 87.5. The
    // easing belongs to the key a stretch starts from, so it no longer applies past frame 30.
    timeline->gotoFrameAndPause(15);
    EXPECT_NEAR(group->getPosition().x, 87.5, 1e-9) << "cubicOut of the first key";
    timeline->gotoFrameAndPause(45);
    EXPECT_NEAR(group->getPosition().x, 150, 1e-9) << "the second key is linear";
    EXPECT_EQ(hero->getLocalZOrder(), 5);

    timeline->gotoFrameAndPause(90);
    EXPECT_EQ(hero->getPosition(), (Vec2{60, 120})) << "after its last key a track keeps that value";
    EXPECT_EQ(hero->getOpacity(), 255);
    EXPECT_FALSE(bg->isVisible());
    EXPECT_EQ(bg->getScaleX(), 2);
    EXPECT_EQ(bg->getScaleY(), 4);

    // Going back from 90 to 10 restores the earlier picture and visibility: a paused state depends
    // on the frame alone, not on the frames shown before it.
    timeline->gotoFrameAndPause(10);
    EXPECT_EQ(hero->getPictureName(), "box.png");
    EXPECT_TRUE(bg->isVisible());

    auto pauses = events("anim-pause");
    ASSERT_EQ(pauses.size(), 5u);
    EXPECT_EQ(EventLog::toText(*pauses[0]->find("file")), "Scene.csb");
    EXPECT_EQ(EventLog::toText(*pauses[0]->find("frame")), "30");
}

// Thirty steps of two frames make up the range, so after 29 it stands at 58 and still plays. The
// ten steps after the end show that the last frame is held and that the callback is not called
// again.
TEST_F(TimelineTest, AOnceRangeEndsOnItsLastFrameAfterExactlyItsLength) {
    std::vector<double> ends;
    double start = now();
    timeline->setLastFrameCallback([&] { ends.push_back(now() - start); });
    timeline->play("jump", Loop::No);
    EXPECT_EQ(hero->getPosition(), (Vec2{0, 0})) << "the first frame is shown at once";
    frames(29);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 58);
    frames(1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(hero->getPosition(), (Vec2{60, 120}));
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 1.0, 1e-9);

    auto played = events("anim");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(EventLog::toText(*played[0]->find("file")), "Scene.csb");
    EXPECT_EQ(EventLog::toText(*played[0]->find("name")), "jump");
    EXPECT_EQ(EventLog::toText(*played[0]->find("loop")), "false");
}

// Reaching 120 and going back to 60 happen in the same step, so after 30 steps the current frame
// reads 60 and not 120. The range is therefore exactly one second long, with no extra frame at the
// seam, and the callback fires at each wrap.
TEST_F(TimelineTest, ALoopingRangeWrapsFromItsEndToItsStartEverySecond) {
    std::vector<double> wraps;
    double start = now();
    timeline->setLastFrameCallback([&] { wraps.push_back(now() - start); });
    timeline->play("tail", Loop::Yes);
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 90);
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    frames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_TRUE(timeline->isPlaying());
    ASSERT_EQ(wraps.size(), 2u);
    EXPECT_NEAR(wraps[0], 1.0, 1e-9);
    EXPECT_NEAR(wraps[1], 2.0, 1e-9);
    EXPECT_EQ(EventLog::toText(*events("anim")[0]->find("loop")), "true");
}

// The one-second wait started in the same call is the yardstick: both timelines must end with it
// at 1.5. If a range began counting in the frame it was played in, the second timeline, which
// steps later in that frame, would finish one step too early.
TEST_F(TimelineTest, ARangePlayedInsideAFrameStartsCountingOnTheNextLikeAnAction) {
    using namespace engine::act;
    std::vector<double> ends;
    double playedAt = -1, waitedAt = -1;
    // Captured by reference and still null when the action is made; it is set below, before the
    // clock moves and the call runs.
    Timeline* other = nullptr;
    layer->runAction(seq(wait(0.5), call([&] {
                             playedAt = now();
                             timeline->play("jump", Loop::No);
                             other->play("jump", Loop::No);
                             layer->runAction(seq(wait(1), call([&] { waitedAt = now(); })));
                         })));
    // In a frame the root's timeline steps before the layer's actions, this one after them.
    Node* second = layer->addChild(LayoutLoader::createNode("Scene.csb"));
    other = static_cast<Timeline*>(second->runAction(Timeline::create("Scene.csb")));
    timeline->setLastFrameCallback([&] { ends.push_back(now()); });
    other->setLastFrameCallback([&] { ends.push_back(now()); });
    advance(2);
    EXPECT_NEAR(playedAt, 0.5, 1e-9);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], 1.5, 1e-9);
    EXPECT_NEAR(ends[1], 1.5, 1e-9);
    EXPECT_NEAR(waitedAt, 1.5, 1e-9);
}

// A step of 1/45 second is 60/45, or 4/3, timeline frames. Three steps give 4, where dropping the
// fraction each time would give 3. After 44 steps the timeline is at 58.67 and still playing, and
// the 45th brings it to 60.
TEST_F(TimelineTest, FractionsOfAFrameCarrySoASecondIsSixtyFramesAtAnyRate) {
    timeline->play("jump", Loop::No);
    for (int i = 0; i < 3; ++i) {
        Director::getInstance().mainLoop(1.0 / 45);
    }
    EXPECT_EQ(timeline->getCurrentFrame(), 4) << "4/3 of a frame each";
    for (int i = 3; i < 44; ++i) {
        Director::getInstance().mainLoop(1.0 / 45);
    }
    EXPECT_TRUE(timeline->isPlaying());
    Director::getInstance().mainLoop(1.0 / 45);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, PauseResumeAndUnknownNames) {
    timeline->play("jump", Loop::No);
    frames(5);
    timeline->pause();
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    timeline->resume();
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);

    EXPECT_TRUE(timeline->hasAnimation("tail"));
    EXPECT_FALSE(timeline->hasAnimation("fly"));
    // The request is logged as a line of text but not as an "anim" event, so the single event
    // counted below is the one from "jump", which goes on playing.
    timeline->play("fly", Loop::Yes);
    EXPECT_EQ(linesWith({"Scene.csb", "fly"}).size(), 1u);
    EXPECT_EQ(events("anim").size(), 1u);
    EXPECT_EQ(timeline->getCurrentFrame(), 20) << "an unknown name changes nothing";
    EXPECT_TRUE(timeline->isPlaying());

    root->stopAllActions();
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u) << "a timeline is one of the node's actions";
}

// The ten steps spent off stage are not made up for later: once the node is on the layer, 15 steps
// lead to frame 30, as if the range had just been played.
TEST_F(TimelineTest, ATimelineOffStageWaitsForItsNode) {
    auto offStage = LayoutLoader::createNode("Scene.csb");
    auto* tl = static_cast<Timeline*>(offStage->runAction(Timeline::create("Scene.csb")));
    tl->play("jump", Loop::No);
    frames(10);
    EXPECT_EQ(tl->getCurrentFrame(), 0);
    layer->addChild(std::move(offStage));
    frames(15);
    EXPECT_EQ(tl->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, ANestedFilesTimelineRunsOnTheInstance) {
    Node* girl = root->getChildByName("girl");
    auto* tl = static_cast<Timeline*>(girl->runAction(Timeline::create("Girl.csb")));
    ASSERT_TRUE(tl);
    EXPECT_EQ(tl->getFile(), "Girl.csb");
    tl->gotoFrameAndPause(15);
    EXPECT_EQ(girl->getChildByName("eyeL")->getPosition().x, 15);
    EXPECT_EQ(girl->getColor(), (Color3B{255, 128, 128})) << "the path \"\" is the instance itself";
    // The tint must stay on the instance and not reach the scene around it, and the instance must
    // keep its place in that scene.
    EXPECT_EQ(root->getColor(), Color3B::white());
    EXPECT_EQ(girl->getPosition(), (Vec2{700, 300}));
}

// Before runAction there are no nodes to set, so the timeline has to remember the frame and apply
// it when it is given its node. No step of the clock is needed for that.
TEST_F(TimelineTest, AFrameAskedForBeforeRunningIsShownOnceBound) {
    auto tl = Timeline::create("Girl.csb");
    tl->gotoFrameAndPause(30);
    Node* girl = root->getChildByName("girl");
    girl->runAction(std::move(tl));
    EXPECT_EQ(girl->getChildByName("eyeL")->getPosition().x, 30);
}

TEST_F(TimelineTest, FilesWithoutATimelineGiveNoneAndOneLine) {
    // The set-up has already logged the unknown path in Scene.csb, which would upset the total of
    // two lines below.
    logLines.clear();
    EXPECT_FALSE(Timeline::create("NoTimeline.csb"));
    EXPECT_EQ(linesWith({"NoTimeline.csb", "no timeline"}).size(), 1u);
    EXPECT_FALSE(Timeline::create("Missing.csb"));
    EXPECT_EQ(linesWith({"Missing.csb"}).size(), 1u);
    EXPECT_EQ(logLines.size(), 2u);
}

} // namespace

namespace {

// The local root and timeline hide the fixture's members of the same names, so the calls here act
// on Panels.csb while the Scene.csb timeline stays as the set-up left it.
TEST_F(TimelineTest, APlayedRangeMovesOnlyTheTracksKeyedInsideIt) {
    auto root = engine::LayoutLoader::createNode("Panels.csb");
    engine::Node* node = layer->addChild(std::move(root));
    auto* timeline = static_cast<engine::Timeline*>(node->runAction(engine::Timeline::create("Panels.csb")));
    engine::Node* ad = node->getChildByName("ad");
    engine::Node* modal = node->getChildByName("modal");
    timeline->play("adIn", engine::Loop::No);
    advance(1);
    EXPECT_EQ(ad->getOpacity(), 255);
    EXPECT_EQ(modal->getPosition().y, -300) << "its keys at 0 lie in the range too";
    timeline->play("modalIn", engine::Loop::No);
    advance(1);
    EXPECT_EQ(modal->getPosition().y, 320);
    EXPECT_EQ(ad->getOpacity(), 255) << "the ad's track has no key in 60..80";
    timeline->gotoFrameAndPause(70);
    EXPECT_EQ(ad->getOpacity(), 255) << "held after its last key";
    timeline->gotoFrameAndPause(10);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(ad->getOpacity(), 128, 1) << "a paused frame sets every track";
}

} // namespace
