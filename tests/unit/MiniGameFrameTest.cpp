/*
 * Checks the frame that the mini-game scenes share: its drawing order, buttons, touch lock, scene
 * table, camera and the way out to the next screen. Most tests put room cleaning on stage, take
 * down the loading card that would swallow their touches, send a finger through the dispatcher,
 * and then read the scene's nodes, the stored settings and the event log. A mark taken just before
 * a step limits the log to what that step caused, so the place of the mark matters. Small scenes
 * defined here stand on the same base class where a test needs table values or photo hooks that
 * room cleaning does not have.
 */
#include "RoomSceneFixture.h"

#include "game/scenes/SceneTable.h"
#include "game/screens/GamePlaySceneSelection.h"
#include "game/screens/exitMenu.h"

#include "engine/actions/Actions.h"
#include "engine/core/PhysicsBody.h"
#include "engine/services/ScreenCapture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

using engine::Vec2;

namespace {

class MiniGameFrameTest : public RoomSceneFixture {};

// The card hides the whole scene while it is up: nothing of the frame shows through it, the
// to-do book included, and it stays under the exit dialog.
TEST_F(MiniGameFrameTest, TheLoadingCardCoversTheWholeFrameButTheExitDialog) {
    // The scene goes on stage without closeCard, so the loading card is still up when the orders
    // are compared.
    engine::Director::getInstance().replaceScene(GamePlayScenceRoomCleaning::scene(), 0);
    GamePlayScenceRoomCleaning* r = room();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->loadingOverlay, nullptr);
    const int card = r->loadingOverlay->getLocalZOrder();
    // The element type is spelled out so that pointers to different node classes all convert to
    // Node*; a bare braced list would need one common type.
    for (engine::Node* n : std::initializer_list<engine::Node*>{r->layoutRoot, r->homeButton, r->nextButton,
                                                                r->hintHand, r->tickBook}) {
        ASSERT_NE(n, nullptr);
        EXPECT_LT(n->getLocalZOrder(), card) << n->getName();
    }
    EXPECT_GT(r->exitDialog->getLocalZOrder(), card);
}

// What a child sees of the frame when a scene starts: the scene, its home and next buttons
// and the sound button apart on the screen where its row of the table puts them, nothing of
// the photo or the bursts yet, and the frame's parts drawn over the scene in their order.
TEST_F(MiniGameFrameTest, InitialisationShowsTheFrameOverTheSceneInItsOrder) {
    // The generator is seeded twice with the same number: the first draw is read here, then the
    // seed is set back so that the scene draws the same value. This holds only while the
    // expression is the first thing drawn from lrand48 as the scene starts; an earlier draw would
    // shift it. The remainder gives 0 to 8, the number in the file name expected further down.
    srand48(7);
    const long expression = lrand48() % 9;
    srand48(7);
    GamePlayScenceRoomCleaning* r = startRoom();
    ASSERT_NE(r, nullptr);
    const MiniGameScene::Values& row = sceneEntry(1)->values;
    const engine::Rect screen{{0, 0}, {960, 640}};

    for (engine::Node* shown : std::initializer_list<engine::Node*>{
             r->layoutRoot, r->homeButton, r->nextButton, r->tickBook, r->soundButtonMenu}) {
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isShown()) << shown->getName();
    }
    EXPECT_EQ(r->layoutRoot->getBoundingBox().center(), (Vec2{480, 320})) << "the layout fills the screen";
    EXPECT_EQ(r->homeButton->getPosition(), row.homePos);
    EXPECT_EQ(r->nextButton->getPosition(), row.nextPos);
    EXPECT_EQ(r->soundButton->getPosition(), row.soundPos);
    engine::Node* buttons[] = {r->homeButton, r->nextButton, r->soundButton};
    // Each ordered pair is tried, so a small button lying inside a large one is found whichever
    // comes first. A button is not compared with itself, since its own box may well hold its
    // position.
    for (engine::Node* a : buttons) {
        EXPECT_TRUE(screen.containsPoint(centre(a))) << a->getName();
        for (engine::Node* b : buttons) {
            EXPECT_TRUE(a == b || !a->getBoundingBox().containsPoint(b->getPosition()))
                << a->getName() << " covers " << b->getName();
        }
    }
    EXPECT_EQ(r->cameraButton, nullptr) << "room cleaning ends with the panel, not a photo";
    EXPECT_EQ(r->cameraFlash, nullptr);
    EXPECT_FALSE(r->hintHand->isShown());
    EXPECT_FALSE(r->photoFrame->isShown());
    for (engine::ParticleSystem* p : {r->explosionBurst, r->touchSparkle, r->dressBurst}) {
        EXPECT_FALSE(p->isActive());
    }
    // An exact match would depend on the moment within the shake, hence the tolerance of 6 points
    // on both axes.
    EXPECT_NEAR(r->hintHand->getPosition().x, row.hintHands[0].x, 6) << "the hand shakes by a few points";
    EXPECT_NEAR(r->hintHand->getPosition().y, row.hintHands[0].y, 6);

    // Drawn in this order, each over the one before: the scene, its buttons, the hand that
    // points at them, the bursts and the sparkle, the to-do book, the photo frame, the
    // exit dialog.
    auto z = [](const engine::Node* n) { return n->getLocalZOrder(); };
    EXPECT_LT(z(r->layoutRoot), z(r->homeButton));
    EXPECT_EQ(z(r->homeButton), z(r->nextButton));
    EXPECT_LT(z(r->homeButton), z(r->hintHand));
    EXPECT_LT(z(r->hintHand), z(r->explosionBurst));
    // The burst and the sparkle may share one order, so this step alone allows equality; the other
    // steps of the chain are strict, except that the two buttons must be level.
    EXPECT_LE(z(r->explosionBurst), z(r->touchSparkle));
    EXPECT_LT(z(r->touchSparkle), z(r->tickBook));
    EXPECT_LT(z(r->tickBook), z(r->photoFrame));
    ASSERT_NE(r->exitDialog, nullptr);
    EXPECT_LT(z(r->photoFrame), z(r->exitDialog));
    EXPECT_EQ(r->tickBookPage, r->tickBook->getChildByName("book")) << "the layout's own page";

    // The black band covers the strip above the design area, over the scene; the edge box
    // holds the physics world to the screen.
    bool band = false, edges = false;
    // The band is known by its picture and the edge box by having a physics body. Each match
    // overwrites its flag, so the last match decides: another child with a body of a different
    // size or place, added after the edge box, would turn the result false.
    for (const auto& c : r->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(c.get());
        if (s && s->getPictureName() == "black.png") {
            engine::Rect box = s->getBoundingBox();
            // The design area is 640 high, so a lower edge at exactly 640 leaves no gap and covers
            // none of the scene, while the sides must reach at least from 0 to 960.
            band = box.minY() == 640 && box.minX() <= 0 && box.maxX() >= 960 && z(s) > z(r->layoutRoot);
        }
        if (engine::PhysicsBody* body = c->getPhysicsBody()) {
            edges = body->getSize() == engine::Size{960, 640} && c->getPosition() == Vec2{480, 320};
        }
    }
    EXPECT_TRUE(band);
    EXPECT_TRUE(edges);
    EXPECT_EQ(r->phyWorld, engine::Director::getInstance().getRunningScene()->getPhysicsWorld());
    EXPECT_TRUE(engine::Director::getInstance().isAccelerometerEnabled());
    // No start index is given, so this is the first effect in the whole log: a sound played
    // earlier in the start would take the expression's place.
    EXPECT_EQ(logged("effect", "file").front(), "sounds/expressions/" + std::to_string(expression) + ".mp3");
    EXPECT_EQ(sentNames().front(), "hideAd@0") << "the loading overlay comes with the scene";
}

// The table is the one place a scene is named: each row's factory builds its own class,
// which takes that row's values, and the rows are the day's numbers in order.
TEST_F(MiniGameFrameTest, EveryRowOfTheSceneTableBuildsItsOwnScene) {
    ASSERT_EQ(sceneTable().size(), static_cast<std::size_t>(kSceneCount));
    int number = 0;
    for (const SceneEntry& e : sceneTable()) {
        SCOPED_TRACE(e.name);
        // The counter is raised before the comparison, so the first row must be 1 and a gap or a
        // repeated number fails at the row where it occurs. The next check compares addresses: the
        // lookup must return the table's own row, not an equal one.
        EXPECT_EQ(e.number, ++number);
        EXPECT_EQ(sceneEntry(e.number), &e);
        EXPECT_EQ(sceneNumberOf(e.factory), e.number);
        engine::Director::getInstance().replaceScene(e.factory(), 0);
        frames(1);
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        EXPECT_EQ(running->getScreenName(), e.name);
        auto* scene = dynamic_cast<MiniGameScene*>(running->getChildren().front().get());
        ASSERT_NE(scene, nullptr);
        // Addresses again: the scene refers to the row's values and holds no copy, so whatever is
        // passed to the base class must live at least as long as the scene.
        EXPECT_EQ(&scene->values, &e.values);
        EXPECT_TRUE(scene->layoutRoot->isShown());
    }
    // The numbers just outside both ends, 0 and kSceneCount + 1, give null, so a caller with an
    // unchecked number has to test the result. In the other direction 0 stands for a factory that
    // is not in the table.
    EXPECT_EQ(sceneEntry(0), nullptr);
    EXPECT_EQ(sceneEntry(kSceneCount + 1), nullptr);
    EXPECT_EQ(sceneNumberOf(nullptr), 0);
}

TEST_F(MiniGameFrameTest, TheStartSoundWaitsForTheEnteringFade) {
    engine::Director::getInstance().replaceScene(GamePlayScenceRoomCleaning::scene(), 0.5);
    // Counts over the whole log at each call, by file name, because the scene's opening expression
    // is an effect too and may come during the fade.
    auto starts = [&] {
        auto e = logged("effect", "file");
        return std::count(e.begin(), e.end(), "sounds/cleaningsstart.mp3");
    };
    // At thirty frames a second the fade of 0.5 s is 15 frames: after 14 the sound must not have
    // come, and the fifteenth brings it.
    advance(0.5 - kFrame);
    EXPECT_EQ(starts(), 0);
    frames(1);
    EXPECT_EQ(starts(), 1);
}

TEST_F(MiniGameFrameTest, AClosedTouchLockRefusesEveryTouch) {
    GamePlayScenceRoomCleaning* r = startRoom();
    // Two seconds let the first paper become ready to drag; otherwise its staying put below would
    // prove nothing about the lock.
    advance(2);
    ASSERT_TRUE(r->paperReady[0]);
    const Vec2 rest = r->papers[0]->getPosition();
    // An eye lens as the eye-following scenes have them.
    engine::Node* eye = r->addChild(engine::Node::create());
    eye->setPosition(300, 300);
    // The list keeps the node and its rest position; the layer owns the node through addChild, so
    // the pointer stays good while the layer lives.
    r->eyes.push_back({eye, {300, 300}});
    // One target for each kind of response: the two frame buttons and an object of the scene's own
    // game. The lock is closed again on each pass, so no pass relies on the one before.
    for (engine::Node* target : std::vector<engine::Node*>{r->homeButton, r->nextButton, r->papers[0]}) {
        r->disableSceneTouch();
        std::size_t from = mark();
        down(centre(target));
        frames(1);
        move({480, 500});
        up();
        EXPECT_FALSE(r->touchSparkle->isActive());
        EXPECT_TRUE(logged("effect", "file", from).empty());
        EXPECT_EQ(r->papers[0]->getPosition(), rest) << "an unclaimed touch brings no moves";
        EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getChildren().front().get(), r);
        // A listener is still registered, so it is the lock that refused the touch and not an
        // empty dispatcher, with which the checks above would pass as well.
        EXPECT_GT(engine::Director::getInstance().getEventDispatcher().getListenerCount(), 0u);
        EXPECT_EQ(eye->getPosition(), (Vec2{300, 300}));
    }
    r->enableSceneTouch();
    down({600, 500});
    EXPECT_NE(eye->getPosition(), (Vec2{300, 300})) << "the eye looks at the finger";
    up();
    EXPECT_EQ(eye->getPosition(), (Vec2{300, 300})) << "and back to rest when it lifts";
}

TEST_F(MiniGameFrameTest, TheSparkleFollowsAnAcceptedTouchAndStopsWhenItEnds) {
    GamePlayScenceRoomCleaning* r = startRoom();
    // Both ways a touch can end are run on the same scene: the finger lifting, and the system
    // cancelling the touch. The second pass also shows that the sparkle starts again after it was
    // stopped.
    for (bool cancelled : {false, true}) {
        down({200, 300});
        EXPECT_TRUE(r->touchSparkle->isActive());
        EXPECT_EQ(r->touchSparkle->getPosition(), (Vec2{200, 300}));
        frames(1);
        move({220, 310});
        EXPECT_EQ(r->touchSparkle->getPosition(), (Vec2{220, 310}));
        cancelled ? cancel() : up();
        EXPECT_FALSE(r->touchSparkle->isActive());
    }
}

// Room cleaning's frame, but its next button leads to a scene the table lacks.
class SceneBeforeAHole : public MiniGameScene {
public:
    SceneBeforeAHole() : MiniGameScene(values()) {}
    // The base class keeps a reference to these values, so they sit in a static local that
    // outlives the scene. The function is static as well because it runs in the constructor's
    // initialiser, before the object exists. Only nextScene differs from row 1, which must be
    // present for the copy.
    static const Values& values() {
        static const Values v = [] {
            Values copy = sceneEntry(1)->values;
            copy.nextScene = 42;
            return copy;
        }();
        return v;
    }

protected:
    void initScene() override {}
    bool sceneTouchBegan(Vec2) override { return true; }
    void sceneTouchMoved(Vec2) override {}
    void sceneTouchEnded(Vec2) override {}
};

// The advertisement's close button may lie over a frame button: a second quick tap there
// reaches no button for half a second after the advertisement closed; then they answer.
TEST_F(MiniGameFrameTest, TheButtonsAnswerNoTapJustAfterTheAdvertisementClosed) {
    for (const char* button : {"nextButton", "homeButton"}) {
        SCOPED_TRACE(button);
        engine::Director::getInstance().replaceScene(GamePlayScenceRoomCleaning::scene(), 0);
        GamePlayScenceRoomCleaning* r = room();
        ASSERT_NE(r, nullptr);
        // closeCard is not used here: it also stops the action tagged kQuietTag, and with it the
        // very pause under test.
        r->onCloseReturn(nullptr, nullptr);
        engine::Node* node = r->getChildByName(button);
        ASSERT_NE(node, nullptr);
        // The first tap comes 0.2 s after the closing, inside the half second. The second that
        // follows is longer than a fade, so a tap wrongly taken would have changed the scene by
        // then; the next tap comes more than 1.2 s after the closing and must work.
        advance(0.2);
        tap(centre(node));
        advance(1);
        EXPECT_EQ(room(), r) << "the scene stays";
        tap(centre(node));
        advance(1);
        EXPECT_NE(room(), r) << "half a second on, it leads away";
    }
}

TEST_F(MiniGameFrameTest, NextToAMissingSceneKeepsThisOnePlaying) {
    // This class has no row and so no factory, and the scene is put together by hand. The director
    // takes ownership with the move below; the plain pointer to the layer stays valid because the
    // layer belongs to that scene.
    auto scene = engine::Scene::createWithPhysics();
    SceneBeforeAHole* s = scene->addChild(createScreen<SceneBeforeAHole>(scene->getPhysicsWorld()));
    ASSERT_NE(s, nullptr);
    engine::Director::getInstance().replaceScene(std::move(scene), 0);
    closeCard(s);
    // The baseline is taken once the card is down and before the tap, so equality afterwards means
    // that the failed move neither removed a listener nor added one.
    const std::size_t listeners = engine::Director::getInstance().getEventDispatcher().getListenerCount();
    std::size_t from = mark();
    tap(centre(s->nextButton));
    EXPECT_EQ(logged("log", "text", from).back(), "scene 42 is not in this build");
    // The lock must be open again after the refusal, or the scene would stay on screen deaf to
    // touches.
    EXPECT_TRUE(store().getBoolForKey("touchState", false));
    EXPECT_EQ(engine::Director::getInstance().getEventDispatcher().getListenerCount(), listeners);
    from = mark();
    tap(centre(s->homeButton));
    EXPECT_EQ(logged("effect", "file", from), (std::vector<std::string>{"sounds/selection.mp3"}))
        << "the scene still answers its buttons";
}

TEST_F(MiniGameFrameTest, TheNextSceneAnswersTouchesAfterTheNextButton) {
    engine::Director::getInstance().replaceScene(sceneForNumber(6), 0);
    auto* nails = dynamic_cast<MiniGameScene*>(
        engine::Director::getInstance().getRunningScene()->getChildren().front().get());
    ASSERT_NE(nails, nullptr);
    // The card takes every touch while it is up, so it is closed in both scenes before their
    // buttons are tried. The 0.6 s after the tap outlast the fade of half a second.
    closeCard(nails);
    tap(centre(nails->nextButton));
    advance(0.6);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    ASSERT_EQ(running->getScreenName(), "GamePlayScenceEating");
    auto* eating = dynamic_cast<MiniGameScene*>(running->getChildren().front().get());
    closeCard(eating);
    std::size_t from = mark();
    tap(centre(eating->homeButton));
    EXPECT_EQ(logged("effect", "file", from), (std::vector<std::string>{"sounds/selection.mp3"}))
        << "the new scene's own listener is in place";
}

TEST_F(MiniGameFrameTest, ANumberOutsideTheTableBuildsNoScene) {
    // Asks the base class for the first number past the end. The scene cannot be built:
    // createScreen answers with null and the reason goes to the log, so callers have to check for
    // null.
    class SceneAfterTheDay : public MiniGameScene {
    public:
        SceneAfterTheDay() : MiniGameScene(kSceneCount + 1) {}

    protected:
        void initScene() override {}
        bool sceneTouchBegan(Vec2) override { return true; }
        void sceneTouchMoved(Vec2) override {}
        void sceneTouchEnded(Vec2) override {}
    };
    std::size_t from = mark();
    auto scene = engine::Scene::createWithPhysics();
    EXPECT_EQ(createScreen<SceneAfterTheDay>(scene->getPhysicsWorld()), nullptr);
    const std::string n = std::to_string(kSceneCount);
    EXPECT_EQ(logged("log", "text", from).back(), "no mini-game scene " + std::to_string(kSceneCount + 1) +
                                                      ": the scenes are numbered 1 to " + n);
}

TEST_F(MiniGameFrameTest, HomeLeadsToTheSelectionWithOneSound) {
    GamePlayScenceRoomCleaning* r = startRoom();
    std::size_t from = mark();
    advance(1);
    // Marked after a second of play, so that the scene's opening sounds are not counted with the
    // one the button makes.
    from = mark();
    // The finger goes down and does not lift: the button acts on the beginning of a touch.
    down(centre(r->homeButton));
    EXPECT_EQ(logged("effect", "file", from), (std::vector<std::string>{"sounds/selection.mp3"}));
    // These are the values of every setting written since the mark, whatever its key. Reading the
    // lock from the two ends works because it is the first and the last setting written on this
    // way out; a new setting saved before or after it would need a filter by key, as in the test
    // below.
    auto touch = logged("setting", "value", from);
    EXPECT_EQ(touch.front(), "false") << "the lock closes before the selection is built";
    EXPECT_EQ(touch.back(), "true") << "and the new screen opens it";
    EXPECT_EQ(r->getNumberOfRunningActions(), 0u) << "the layer's sequences stop";
    advance(0.5);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(), "GamePlaySceneSelection");
}

TEST_F(MiniGameFrameTest, NextLeadsToBurgerMakingWithoutASound) {
    GamePlayScenceRoomCleaning* r = startRoom();
    advance(1);
    std::size_t from = mark();
    down(centre(r->nextButton));
    // In order: the effects stop, the lock closes, then burger making is built, which opens it
    // again and plays its own expression; the tap itself plays nothing.
    std::vector<std::string> steps;
    // One pass over the log keeps the order between different kinds of entry, which separate calls
    // to logged would lose. Settings other than the lock are skipped, and an entry without a key
    // is not read.
    const auto& all = engine::EventLog::getInstance().entries();
    for (std::size_t i = from; i < all.size(); ++i) {
        const auto* key = all[i].find("key");
        if (all[i].ev == "setting" && key && engine::EventLog::toText(*key) == "touchState") {
            steps.push_back("touchState " + engine::EventLog::toText(*all[i].find("value")));
        } else if (all[i].ev == "effect") {
            // The first 19 characters are exactly "sounds/expressions/", so the randomly chosen
            // number behind it drops out of the comparison.
            steps.push_back(engine::EventLog::toText(*all[i].find("file")).substr(0, 19));
        } else if (all[i].ev == "effects-stop") {
            steps.push_back("effects-stop");
        }
    }
    // The size is checked first because resize would fill a shorter list with empty strings and
    // blur the message of the comparison.
    ASSERT_GE(steps.size(), 4u);
    steps.resize(4); // then the new scene's exit dialog opens the lock once more
    EXPECT_EQ(steps, (std::vector<std::string>{"effects-stop", "touchState false", "touchState true",
                                               "sounds/expressions/"}));
    auto started = [&] {
        auto e = logged("effect", "file", from);
        return std::count(e.begin(), e.end(), "sounds/cookingstart.mp3");
    };
    advance(0.5 - kFrame);
    EXPECT_EQ(started(), 0);
    frames(1);
    EXPECT_EQ(started(), 1) << "burger making starts when the fade is over";
    EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getScreenName(),
              "GamePlayScenceBurgerMaking");
    EXPECT_TRUE(store().getBoolForKey("touchState", false)) << "and answers touches";
}

// Whatever way the scene is left, its pending steps (on the layer and on its nodes) and the
// loops it started stop as the fade begins; the new scene's start sound plays on.
TEST_F(MiniGameFrameTest, LeavingByAnyWayLeavesNothingOfTheSceneRunning) {
    using Leave = std::function<void(GamePlayScenceRoomCleaning*)>;
    // Takes a pointer to one of the panel's button members, so a single helper serves three ways
    // out. The inner lambda copies it, since it runs after the outer call has returned. The panel
    // exists only once the scene is finished; the button is looked up at the moment of the tap.
    auto viaPanel = [this](engine::Node* LevelUp::*button) {
        return [this, button](GamePlayScenceRoomCleaning* r) {
            r->finishScene();
            frames(2);
            tap(centre(panel(r)->*button));
        };
    };
    const std::pair<const char*, Leave> ways[] = {
        {"home", [this](GamePlayScenceRoomCleaning* r) { tap(centre(r->homeButton)); }},
        {"next", [this](GamePlayScenceRoomCleaning* r) { tap(centre(r->nextButton)); }},
        {"panel home", viaPanel(&LevelUp::panelHome)},
        {"panel replay", viaPanel(&LevelUp::panelReplay)},
        {"panel next", viaPanel(&LevelUp::panelNext)},
    };
    for (const auto& [name, leave] : ways) {
        GamePlayScenceRoomCleaning* r = startRoom();
        frames(1);
        int stepsRun = 0;
        using namespace engine::act;
        // One step waits on the layer and one on a child node, as stopping only the layer's own
        // actions would leave the second running. The longest way out takes 3 frames, about 0.1 s,
        // so neither wait is over before the scene is left; both would end well within the 1.5 s
        // below if they survived.
        r->runAction(seq(wait(0.2), call([&] { ++stepsRun; })));
        r->layoutRoot->runAction(seq(wait(0.3), call([&] { ++stepsRun; })));
        const std::string loop = std::to_string(r->playEffect("sounds/tick-sound.mp3", true));
        const std::size_t from = mark();
        leave(r);
        // The new screen is already the running one as the fade begins. The old layer is not
        // touched after this line, since it may be gone once the fade ends.
        ASSERT_NE(running<engine::Node>(), r) << name;
        advance(1.5);
        EXPECT_EQ(stepsRun, 0) << name;
        // The loop may be stopped by its own id or by a stop of all effects; the two counts
        // together must be one. For the second only the number of entries matters, not the field
        // asked for.
        EXPECT_EQ(count(logged("effect-stop", "id", from), loop) + logged("effects-stop", "ev", from).size(),
                  1u)
            << name << ": the loop stops once";
        // A fresh mark once the fade is over: a stop of all effects coming later would cut off the
        // new scene's start sound.
        const std::size_t started = mark();
        advance(1);
        EXPECT_TRUE(logged("effects-stop", "ev", started).empty()) << name;
    }
}

// A camera scene of the frame (calling a friend's values) without its own game; it leaves
// two nodes off the photo, one of them already hidden.
class CameraScene : public MiniGameScene {
public:
    CameraScene() : MiniGameScene(2) {}
    // The counters tell the two outcomes apart: afterPhoto runs when the photo was taken,
    // photoFailed when it was not, and a capture must reach just one of them.
    int restored = 0;
    int failed = 0;
    engine::Node* shownNode = nullptr;
    engine::Node* hiddenNode = nullptr;

protected:
    void initScene() override {
        shownNode = addChild(engine::Node::create());
        hiddenNode = addChild(engine::Node::create());
        hiddenNode->setVisible(false);
    }
    bool sceneTouchBegan(Vec2) override { return true; }
    void sceneTouchMoved(Vec2) override {}
    void sceneTouchEnded(Vec2) override {}
    // Both nodes are handed over although one is already hidden, so putting things back has to
    // remember how each node was; simply showing them all would reveal the second.
    std::vector<engine::Node*> hiddenForPhoto() override { return {shownNode, hiddenNode}; }
    void afterPhoto() override { ++restored; }
    void photoFailed() override { ++failed; }
};

// Under a banner the layer is squeezed; the photo is still the whole unsqueezed scene, and
// a photo that cannot be written leaves the scene as it was before the tap.
TEST_F(MiniGameFrameTest, TheCameraCapturesTheWholeSceneAndAFailedCapturePutsBackWhatItHid) {
    store().setBoolForKey("scaleY", true);
    store().setIntegerForKey("adData", 90);
    auto scene = engine::Scene::createWithPhysics();
    CameraScene* cam = scene->addChild(createScreen<CameraScene>(scene->getPhysicsWorld()));
    engine::Director::getInstance().replaceScene(std::move(scene), 0);
    closeCard(cam);
    ASSERT_NE(cam->cameraButton, nullptr);
    EXPECT_EQ(cam->cameraButton->getPosition(), sceneEntry(2)->values.cameraPos);
    EXPECT_EQ(cam->tickBook, nullptr) << "calling a friend has no book";
    cam->setSceneScale(cam);
    const double squeezed = cam->getScaleY();
    ASSERT_LT(squeezed, 1.0);
    engine::ScreenCapture& capture = engine::ScreenCapture::getInstance();
    // Drops a request left from before, so that the pending one below can only come from this tap.
    capture.clear();

    std::size_t from = mark();
    // The layer is squeezed, so the button's design position is not where it appears on screen;
    // the tap needs the converted point.
    tap(cam->convertToWorldSpace(cam->cameraButton->getPosition()));
    EXPECT_EQ(count(logged("effect", "file", from), "sounds/camera.mp3"), 1u);
    ASSERT_TRUE(capture.hasPending());
    EXPECT_TRUE(cam->photoFrame->isVisible());
    EXPECT_FALSE(cam->shownNode->isVisible());
    EXPECT_FALSE(cam->soundButtonMenu->isVisible()) << "the sound button is off the photo too";
    EXPECT_EQ(cam->getScaleY(), 1.0) << "the photo is the whole design area";
    EXPECT_FALSE(cam->cameraFlash->isVisible()) << "the flash is not on the photo";

    from = mark();
    // Null stands for a capture that failed. The checks follow without a frame in between, so the
    // scene has to be put back within this call.
    capture.fulfil(nullptr);
    EXPECT_EQ(cam->restored, 0);
    EXPECT_EQ(cam->failed, 1);
    EXPECT_EQ(count(logged("log", "text", from), "camera: the photo was not taken; the scene plays on"), 1u);
    EXPECT_FALSE(cam->photoFrame->isVisible());
    EXPECT_TRUE(cam->shownNode->isVisible());
    EXPECT_FALSE(cam->hiddenNode->isVisible()) << "put back as it was";
    EXPECT_TRUE(cam->soundButtonMenu->isVisible());
    EXPECT_EQ(cam->getScaleY(), squeezed);
    EXPECT_FALSE(cam->cameraFlash->isVisible()) << "no photo, no flash";

    // The second tap shows that a failure leaves the camera usable. This time the blank frame is
    // delivered, and restored goes to 1, having stayed 0 through the failure.
    tap(cam->convertToWorldSpace(cam->cameraButton->getPosition()));
    EXPECT_EQ(cam->getScaleY(), 1.0);
    fulfilCapture();
    EXPECT_EQ(cam->restored, 1);
    EXPECT_EQ(cam->getScaleY(), squeezed);
    // No frame has run since the capture was answered, so the file must be written before
    // fulfilCapture returns.
    EXPECT_TRUE(
        std::filesystem::exists(engine::FileUtils::getInstance().getWritablePath() + "GalleryImageName.png"));
}

// A frame button hidden (for a photo, say) answers no tap.
TEST_F(MiniGameFrameTest, AHiddenHomeOrNextButtonAnswersNoTap) {
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "next");
        GamePlayScenceRoomCleaning* r = startRoom();
        advance(1);
        engine::Sprite* button = home ? r->homeButton : r->nextButton;
        button->setVisible(false);
        std::size_t from = mark();
        // A hidden node still has its box, so the tap lands exactly where the button would be and
        // only its visibility can turn it away.
        tap(centre(button));
        advance(0.6);
        EXPECT_EQ(room(), r);
        EXPECT_TRUE(store().getBoolForKey("touchState", false));
        // Only the home button plays this sound; for the next button, the scene staying and the
        // lock being open are what carry the test.
        EXPECT_EQ(count(logged("effect", "file", from), "sounds/selection.mp3"), 0u);
    }
}

} // namespace
