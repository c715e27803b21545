/*
 * Builds and runs the common part of a mini-game scene, driven by one row of values and by hooks
 * the scene class overrides. Initialisation puts up the layout, lets the scene set up its own
 * nodes, then adds hands, buttons, particles and the ending's cues. A touch passes the touch lock,
 * the frame's buttons and the scene's own hit tests, and its outcome goes to the idle hint, which
 * a per-frame callback advances. Delayed steps run as actions on the nodes, so leaving the scene
 * can stop them by walking the tree. A photo hides nodes, starts a capture and resumes in
 * onScreenShot.
 */
#include "game/scenes/MiniGameScene.h"

#include "game/bridge/SendMessageWithParams.h"
#include "game/scenes/SceneTable.h"
#include "game/screens/GamePlaySceneSelection.h"
#include "game/screens/LevelUp.h"
#include "game/screens/exitMenu.h"

#include "engine/core/Director.h"
#include "engine/core/PhysicsBody.h"
#include "engine/input/AccelerationListener.h"
#include "engine/input/ContactListener.h"
#include "engine/input/TouchListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include "engine/actions/Actions.h"

#include <cstdint>
#include <cstdlib>

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {

using V = MiniGameScene::Values;

// A scene number outside the table gets this: no layout, no buttons to lead anywhere.
const V kNoScene{};

const Vec2 kCentre{480, 320};

// The camera flash: the white picture stretched over the design area, over everything but
// the exit dialog.
const Vec2 kFlashScale{9.6, 10};
// Above the photo frame and the level-complete panel, both at 20, and below the exit dialog at
// 100.
constexpr int kFlashZ = 30;
constexpr std::uint8_t kFlashOpacity = 230;

// The "not yet" wiggle of an item touched before its turn: degrees either way, and its time.
constexpr double kNotYetTurn = 8;
// The whole wiggle: notYet splits it into 0.09 s out, 0.18 s across and 0.09 s back.
constexpr double kNotYetTime = 0.36;
// Lets notYet find a wiggle still running on an item, so no other action run on a cued item may
// carry this tag.
constexpr int kNotYetTag = 0x4e59;

} // namespace

// Each wait counts from the start of the beat before, as starting an animation takes no time in
// the sequence: the beats fall at 1.5, 5.5 and 11 s, and with the rest a round lasts 17 s.
const MiniGameScene::IdleLoop MiniGameScene::kPrincessIdle{
    .beats = {{1.5, "Breath"}, {4, "lipandHair"}, {5.5, "CapAni"}},
    .rest = 6,
};

// An unknown number cannot stop construction, so it binds the values to kNoScene, and init refuses
// to go on when it sees that object.
MiniGameScene::MiniGameScene(int number)
    : MiniGameScene(sceneEntry(number) ? sceneEntry(number)->values : kNoScene) {
    if (!sceneEntry(number)) {
        engine::Log::print("no mini-game scene %d: the scenes are numbered 1 to %d", number, kSceneCount);
    }
}

// Only a reference is kept, so the values must outlive the scene; a temporary passed here would
// dangle.
MiniGameScene::MiniGameScene(const Values& v) : values(v) {}

MiniGameScene::~MiniGameScene() = default;

// The order matters to scene classes: initScene finds the layout and its timeline ready, but the
// book, hands, buttons and particles are still null then. False means that nothing of the frame
// was built.
bool MiniGameScene::init(engine::PhysicsWorld* world) {
    // The test is by address, not by content: a table row that happened to hold only defaults
    // would still pass.
    if (&values == &kNoScene || !loadAd::init()) {
        return false;
    }
    // Emptied before this scene loads its first picture, so that its own pictures stay cached.
    engine::TextureCache::getInstance().removeAllTextures();
    setPhyWorld(world);
    addListeners();
    loadLayout();
    initScene();
    if (values.bookPage) {
        loadBook();
    }
    addHands();
    // The remainder is 0 to 8, so the files must be numbered from 0.mp3 to 8.mp3.
    playEffect("sounds/expressions/" + std::to_string(lrand48() % 9) + ".mp3", false);
    LoadButton();
    // Must follow LoadButton, because the cues store the button pointers as they are at this
    // moment.
    cueEnding();
    addBlackBand();
    return true;
}

// The listeners are tied to this node and their lambdas hold a bare pointer to it. Touch and
// acceleration handlers are virtual, so a scene's override is what gets called.
void MiniGameScene::addListeners() {
    engine::EventDispatcher& events = Director::getInstance().getEventDispatcher();
    auto contact = engine::ContactListener::create();
    contact->onContactBegin = [this](engine::PhysicsContact& c) { return onContactBegin(c); };
    contact->onContactPreSolve = [this](engine::PhysicsContact& c) { return onContactPreSolve(c); };
    contact->onContactPostSolve = [this](engine::PhysicsContact& c) { onContactPostSolve(c); };
    events.addEventListenerWithSceneGraphPriority(std::move(contact), this);

    Director::getInstance().setAccelerometerEnabled(true);
    events.addEventListenerWithSceneGraphPriority(
        engine::AccelerationListener::create(
            [this](engine::Acceleration* a, engine::Event* e) { onAcceleration(a, e); }),
        this);

    auto touch = engine::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touch->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    events.addEventListenerWithSceneGraphPriority(std::move(touch), this);
}

void MiniGameScene::loadLayout() {
    auto root = engine::LayoutLoader::createNode(values.layoutFile);
    if (!root) {
        root = Node::create();
    }
    root->setPosition(kCentre);
    root->setAnchorPoint({0.5, 0.5});
    layoutRoot = addChild(std::move(root), 0);
    layoutTimeline = timelineOn(layoutRoot, values.layoutFile);
    // Held at the first frame until the scene plays an animation on it.
    pauseAt(layoutTimeline, 0);
}

void MiniGameScene::loadBook() {
    auto book = engine::LayoutLoader::createNode("Book1.csb");
    if (!book) {
        book = Node::create();
    }
    book->setPosition(355.42, 75.22);
    tickBook = addChild(std::move(book), 10);
    tickBookTimeline = timelineOn(tickBook, "Book1.csb");
    pauseAt(tickBookTimeline, 0);
    tickBookPage = child(tickBook, "book");
    // An empty name keeps the picture the book's layout already has; a null one never gets here,
    // as init then skips the book.
    if (*values.bookPage) {
        showPicture(tickBookPage, values.bookPage);
    }
}

// The idle hint was given a reference to hintHands, not a copy, so the hands added here are seen
// by it without further notice.
void MiniGameScene::addHands() {
    for (Vec2 at : values.hintHands) {
        auto hand = engine::Sprite::create("hand-XS.png");
        hand->setPosition(at);
        hand->setRotation(values.hintRotation);
        hand->setVisible(false);
        hand->setName("hintHand");
        engine::Sprite* h = addChild(std::move(hand), 3);
        shakeNodeEase(h, values.shake.x, values.shake.y, values.shakeTime);
        hintHands.push_back(h);
    }
    // Scenes without hint hands leave this null, and they must not call showHintOver.
    hintHand = hintHands.empty() ? nullptr : hintHands.front();
    auto hand = engine::Sprite::create("hand-XS.png");
    hand->setName("idleHand");
    idleHand = addChild(std::move(hand), 3);
    shakeNodeEase(idleHand, 0, 5, 0.3);
    // This also hides the sprite, which was created visible.
    m_idleHint.setHand(idleHand);
    // Interval 0 runs it on each frame. While the touch lock is closed the hint sees no armed
    // item, so the full wait begins afresh when the lock opens.
    schedule([this](double dt) { m_idleHint.step(dt, isSceneTouchEnable()); }, 0, "idleHint");
}

// cueFirst inserts at the front, so both cues come before those the scene gave in initScene. Their
// conditions exclude each other: the camera until a final photo is saved, the next button
// afterwards.
void MiniGameScene::cueEnding() {
    if (!values.camera) {
        return;
    }
    m_idleHint.cueFirst([this] { return m_finalPhoto; }, nextButton);
    m_idleHint.cueFirst([this] { return stepsOver() && !m_finalPhoto; }, cameraButton);
}

// The edge box is centred on its node, hence the node at the middle of the visible area; its walls
// then run along the borders.
void MiniGameScene::setPhyWorld(engine::PhysicsWorld* world) {
    phyWorld = world;
    engine::Size visible = Director::getInstance().getVisibleSize();
    auto edges = Node::create();
    edges->setPosition(visible.width / 2, visible.height / 2);
    edges->setPhysicsBody(engine::PhysicsBody::createEdgeBox(visible, engine::PhysicsMaterial{}, 3));
    addChild(std::move(edges));
}

// Scenes without a camera keep cameraButton and cameraFlash null; code that uses them has to be
// limited to camera scenes.
void MiniGameScene::LoadButton() {
    auto button = [this](const char* picture, Vec2 at, const char* name) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at);
        sprite->setName(name);
        return addChild(std::move(sprite), 1);
    };
    if (values.camera) {
        cameraButton = button("camera.png", values.cameraPos, "cameraButton");
    }
    nextButton = button("next.png", values.nextPos, "nextButton");
    homeButton = button("home.png", values.homePos, "homeButton");
    addSoundButton(values.soundPos.x, values.soundPos.y, this);

    auto particles = [this](const char* file, Vec2 at, int z) {
        auto system = engine::ParticleSystem::create(file);
        system->setPosition(at);
        engine::ParticleSystem* p = addChild(std::move(system), z);
        // Stopped at once so that nothing is emitted until resetSystem starts it on demand.
        p->stopSystem();
        return p;
    };
    explosionBurst = particles("particles/explosion.plist", kCentre, 5);
    touchSparkle = particles("particles/tinyExp.plist", kCentre, 6);
    dressBurst = particles("particles/dressExp.plist", {510, 50}, 6);

    auto frame = engine::Sprite::create("frame.png");
    // The two placings go with different anchors: the picture's middle on the screen's middle, or
    // its lower left corner on the origin.
    if (values.photoFrameCentred) {
        frame->setPosition(kCentre);
    } else {
        frame->setAnchorPoint({0, 0});
        frame->setPosition(0, 0);
    }
    frame->setVisible(false);
    frame->setName("photoFrame");
    photoFrame = addChild(std::move(frame), 20);
    if (values.camera) {
        auto flash = engine::Sprite::create("flash.png");
        flash->setAnchorPoint({0, 0});
        flash->setScale(kFlashScale.x, kFlashScale.y);
        flash->setVisible(false);
        flash->setName("cameraFlash");
        cameraFlash = addChild(std::move(flash), kFlashZ);
    }

    loadInterAd(this, nullptr);

    // The level-complete panel comes at the end with no fade to decode its pictures in.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const std::string& name : engine::LayoutLoader::pictureNames(LevelUp::kLayout)) {
        cache.addImageAhead(name);
    }
    cache.addImageAhead(LevelUp::levelPicture(values.panelNumber));
}

void MiniGameScene::onEnter() {
    // The factory may return nothing, in which case exitDialog stays null and finishScene has to
    // test it.
    if (auto dialog = exitMenu::createExitMenu(nullptr, this)) {
        exitDialog = addChild(std::move(dialog), 100);
    }
    loadAd::onEnter();
}

// The sound and the introduction wait for the transition to end, so that they do not play over the
// scene being left.
void MiniGameScene::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    if (values.startSound) {
        playEffect(values.startSound, false);
    }
    introduction();
}

namespace {
// Goes down the whole subtree, since actions and callbacks belong to the node they were started on
// and stopping the layer alone would leave its children's running.
void stopTree(Node* node) {
    node->stopAllActions();
    node->unscheduleAllCallbacks();
    for (const auto& c : node->getChildren()) {
        stopTree(c.get());
    }
}
} // namespace

void MiniGameScene::onExitTransitionDidStart() {
    loadAd::onExitTransitionDidStart();
    // Steps still pending would start loops, build a panel or reopen the touch lock over the
    // scene that follows; the panel and the exit dialog are children and stop with it.
    stopTree(this);
    stopOwnLoops();
    // Comes last, so that no pending step can undo what the scene puts back here.
    leaving();
}

// Gives the point in the layer's space. It can be compared directly with the boxes of the layer's
// own children, but not with those of nodes deeper down.
Vec2 MiniGameScene::touchPoint(engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void MiniGameScene::moveEyes(Vec2 point) {
    for (const Eye& eye : eyes) {
        iMover(3, eye.node, eye.rest, point);
    }
}

// The idle hand is hidden even when the lock turns the touch away. A button tap does not end the
// method: the scene's own hit tests still receive the point. The result says whether the scene
// claimed the touch.
bool MiniGameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_idleHint.touched(false);
    if (!isSceneTouchEnable()) {
        return false;
    }
    Vec2 p = touchPoint(touch);
    moveEyes(p);
    engine::EventDispatcher& events = Director::getInstance().getEventDispatcher();
    if (buttonHit(homeButton, p)) {
        // The lock is closed and the old listeners are removed before the selection scene is built
        // in the last call of this block, so the listeners it registers stay.
        disableSceneTouch();
        stopAllActions();
        stopAllEffect();
        playEffect("sounds/selection.mp3", false);
        events.removeAllEventListeners();
        runWithInterScene(GamePlaySceneSelection::scene());
    }
    // A next scene missing from the table leaves this one playing rather than a dead screen.
    // The next scene is built only after the lock is closed, so that building it opens it.
    if (values.nextScene != 0 && buttonHit(nextButton, p)) {
        if (!hasSceneForNumber(values.nextScene)) {
            engine::Log::print("scene %d is not in this build", values.nextScene);
        } else {
            stopAllEffect();
            disableSceneTouch();
            events.removeAllEventListeners();
            // Built only now, so that the listeners the new scene registers stay.
            runWithInterScene(sceneForNumber(values.nextScene));
        }
    }
    if (values.camera && buttonHit(cameraButton, p)) {
        cameraTapped();
    }
    touchSparkle->setPosition(p);
    touchSparkle->resetSystem();
    // Told before the scene's tests and asked after them, because those tests may change the ready
    // flags.
    m_notYet.began(p);
    bool claimed = sceneTouchBegan(p);
    // Not when the touch left the scene by a button.
    if (Node* waiting = isSceneTouchEnable() ? m_notYet.waitingAt(p) : nullptr) {
        notYet(waiting);
    }
    // The second report replaces the one at the top. A claimed touch holds the hint until the
    // lift; otherwise the wait starts now, for the item armed after the scene's tests.
    m_idleHint.touched(claimed);
    return claimed;
}

void MiniGameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    m_notYet.look();
    Vec2 p = touchPoint(touch);
    moveEyes(p);
    touchSparkle->setPosition(p);
    rubContact.moved();
    sceneTouchMoved(p);
}

// The idle hint is told before the scene handles the lift. If that handling arms another item, the
// next frame notices the change and starts the wait again for the new one.
void MiniGameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    m_notYet.look();
    m_idleHint.touched(false);
    touchSparkle->stopSystem();
    // Cleared before sceneTouchEnded, which therefore cannot ask what the tool last lay on.
    rubContact.clear();
    for (const Eye& eye : eyes) {
        eye.node->setPosition(eye.rest);
    }
    sceneTouchEnded(touchPoint(touch));
}

void MiniGameScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // Calls the virtual method, so a scene that overrides onTouchEnded handles a cancelled touch
    // there too, and a held item is not left hanging.
    onTouchEnded(touch, event);
}

void MiniGameScene::onAcceleration(engine::Acceleration*, engine::Event*) {}

bool MiniGameScene::onContactBegin(engine::PhysicsContact&) {
    return false;
}

bool MiniGameScene::onContactPreSolve(engine::PhysicsContact&) {
    return false;
}

void MiniGameScene::onContactPostSolve(engine::PhysicsContact&) {}

void MiniGameScene::finishScene() {
    if (values.finishStopsEffects) {
        stopAllEffect();
    }
    // Scaled to nothing instead of hidden; the idle hint skips items with a zero scale, so it will
    // not point at a button that has gone.
    homeButton->setScale(0);
    nextButton->setScale(0);
    if (auto panel = LevelUp::createLevelUp(nullptr, this, values.panelNumber)) {
        addChild(std::move(panel), 20)->showLevel();
    }
    // Building the panel opens the touch lock; under the exit dialog it stays closed until
    // the dialog has gone.
    if (exitDialog && exitDialog->dialogShown) {
        disableSceneTouch();
    }
}

// Each node's visibility is noted before it is hidden, and null entries are skipped.
// hiddenForPhoto must not name a node twice, nor the sound button: the second entry would note it
// as hidden, and after a failed capture the node would be shown by the first entry and hidden
// again by the second.
void MiniGameScene::forwardButtonTapped() {
    playEffect("sounds/camera.mp3", false);
    std::vector<Node*> off = hiddenForPhoto();
    off.push_back(soundButtonMenu);
    m_offPhoto.clear();
    for (Node* node : off) {
        if (node) {
            m_offPhoto.emplace_back(node, node->isVisible());
            node->setVisible(false);
        }
    }
    // Shown before the capture so that the frame is part of the picture.
    photoFrame->setVisible(true);
    captureFullHeight("GalleryImageName.png",
                      [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
}

// After a good photo the hidden nodes and the frame stay as they are until the scene's afterPhoto
// deals with them. After a failed one each node gets its noted state back, so one that was hidden
// before the tap stays hidden.
void MiniGameScene::onScreenShot(bool succeeded, const std::string&) {
    if (succeeded) {
        afterPhoto();
        return;
    }
    engine::Log::print("camera: the photo was not taken; the scene plays on");
    for (auto [node, wasShown] : m_offPhoto) {
        node->setVisible(wasShown);
    }
    photoFrame->setVisible(false);
    photoFailed();
}

// Brings back only the frame's own parts; nodes the scene named in hiddenForPhoto are for the
// scene to show again. It needs the flash sprite, so it is for camera scenes only.
void MiniGameScene::photoSaved() {
    // Once set it stays set. A photo taken before the steps are over does not count, and the idle
    // hand will still lead to the camera later.
    m_finalPhoto = m_finalPhoto || stepsOver();
    photoFrame->setVisible(false);
    if (soundButtonMenu) {
        soundButtonMenu->setVisible(true);
    }
    SendMessageWithParams("savePhoto", nullptr);
    // The photo is already written: the flash is seen on the screen only.
    cameraFlash->stopAllActions();
    // The fade of an earlier photo left the opacity at or near zero, so it has to be set again
    // each time.
    cameraFlash->setOpacity(kFlashOpacity);
    cameraFlash->setVisible(true);
    using namespace engine::act;
    // Full for 0.1 s, fading for 0.4 s, then hidden.
    cameraFlash->runAction(seq(after(0.1, fadeOut(0.4)), hide()));
}

Node* MiniGameScene::child(Node* parent, const std::string& name) {
    if (Node* found = parent->getChildByName(name)) {
        return found;
    }
    if (Node* found = parent->findDescendant(name)) {
        return found;
    }
    engine::Log::print("%s: no child \"%s\"", values.layoutFile, name.c_str());
    // A hidden stand-in keeps the scene's steps harmless.
    auto standIn = Node::create();
    standIn->setVisible(false);
    return addChild(std::move(standIn), -1);
}

Node* MiniGameScene::along(Node* from, std::span<const char* const> path) {
    for (const char* name : path) {
        from = child(from, name);
    }
    return from;
}

engine::Sprite* MiniGameScene::spriteChild(Node* parent, const std::string& name) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child(parent, name))) {
        return sprite;
    }
    engine::Log::print("%s: \"%s\" shows no picture", values.layoutFile, name.c_str());
    auto standIn = engine::Sprite::create();
    standIn->setVisible(false);
    return addChild(std::move(standIn), -1);
}

void MiniGameScene::showPicture(Node* node, const std::string& picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        changeTexture(sprite, picture);
        return;
    }
    engine::Log::print(
        "%s: \"%s\" shows no picture for %s", values.layoutFile, node->getName().c_str(), picture.c_str());
}

// The lens's present position becomes its rest position, to which each lift returns it, so call
// this once per lens and only when it is in place.
Node* MiniGameScene::followingEye(Node* lens) {
    eyes.push_back({lens, lens->getPosition()});
    return lens;
}

// Waits and calls alternate in one endless sequence. The loop description is read only now and may
// go afterwards, but the animation names are kept as pointers and must last. stopLoop can end the
// action only if the runner is the layer itself.
engine::Action* MiniGameScene::idleLoop(Node* runner, engine::Timeline* timeline, const IdleLoop& loop) {
    std::vector<engine::act::Step> beats;
    for (const IdleBeat& beat : loop.beats) {
        beats.push_back(engine::act::wait(beat.wait));
        const char* animation = beat.animation;
        beats.push_back(
            engine::act::call([timeline, animation] { play(timeline, animation, engine::Loop::No); }));
    }
    beats.push_back(engine::act::wait(loop.rest));
    return runner->runAction(engine::act::forever(std::make_unique<engine::Sequence>(std::move(beats))));
}

// Going back adds pages - 1 so that the remainder never turns negative: with 3 pages, back from 0
// gives 2, and forward from 2 gives 0. There must be at least one page; without a hit the page is
// left alone.
bool MiniGameScene::turnPage(const std::array<Node*, 2>& arrows, Node* grid, Vec2 point, int& page,
                             int pages) {
    for (int k = 0; k < 2; ++k) {
        if (shown(arrows[k]) && getChildRect(grid, arrows[k]).containsPoint(point)) {
            page = (page + (k == 0 ? 1 : pages - 1)) % pages;
            return true;
        }
    }
    return false;
}

// The file name is copied into the action, which outlives the call. Keep the returned handle for
// stopLoop, as the loop has no end of its own.
engine::Action* MiniGameScene::toolSound(const std::string& file) {
    using namespace engine::act;
    return runAction(forever(seq(after(0.5, [this, file] { playEffect(file, false); }), wait(1.1))));
}

// Clearing the caller's handle makes a second call harmless. The handle must belong to an action
// of the layer, not of another node.
void MiniGameScene::stopLoop(engine::Action*& loop) {
    if (loop) {
        stopAction(loop);
        loop = nullptr;
    }
}

// Nothing sounds until the caller runs the action. Its end stops all effects, including others
// started in the meantime.
std::unique_ptr<engine::FiniteTimeAction> MiniGameScene::effectFor(const std::string& file, double seconds) {
    using namespace engine::act;
    return seq(call([this, file] { playEffect(file, true); }), after(seconds, [this] { stopAllEffect(); }));
}

engine::Timeline* MiniGameScene::timelineOn(Node* node, const std::string& file) {
    return engine::Timeline::runOn(node, file);
}

engine::Timeline* MiniGameScene::animatedChild(Node*& node, Node* parent, const std::string& name,
                                               const std::string& file) {
    node = child(parent, name);
    engine::Timeline* timeline = timelineOn(node, file);
    pauseAt(timeline, 0);
    return timeline;
}

// Runs on the layer, so a stop of the layer's actions, as on leaving, also cancels the arming.
void MiniGameScene::armAfter(double seconds, std::function<void()> arm) {
    runAction(engine::act::after(seconds, std::move(arm)));
}

// The flag is set even if the hint's timeline is null, so a missing animation does not block the
// game.
void MiniGameScene::armWithBurst(bool& ready, engine::Timeline* hint, const std::string& animation,
                                 const char* sound) {
    burst();
    ready = true;
    play(hint, animation, engine::Loop::Yes);
    if (sound) {
        playEffect(sound, false);
    }
}

// Pausing the tray ends the tapped item's hint. In the 1.5 s before the next flag is set the same
// touch cannot also take the next item in tapInOrder, whose loop goes on after a hit.
bool MiniGameScene::tapStep(std::span<const TapStep> steps, std::span<bool> ready, int i, const TapRun& run) {
    const TapStep& step = steps[i];
    pauseAt(run.tray, step.pauseFrame);
    play(run.shown, step.animation, engine::Loop::No);
    playEffect(run.effect, false);
    if (!step.nextHint) {
        return false;
    }
    // The span is copied but not the flags behind it, so they must be members of the scene. A step
    // with a next hint needs a flag at i + 1: a tap on item 0 sets flag 1.
    armAfter(1.5, [this, ready, i, run, hint = step.nextHint] {
        if (run.burst == Burst::Yes) {
            burst();
        }
        play(run.tray, hint, run.hintLoop);
        ready[i + 1] = true;
    });
    return true;
}

void MiniGameScene::play(engine::Timeline* timeline, const std::string& animation, engine::Loop loop) {
    if (timeline) {
        timeline->play(animation, loop);
    }
}

void MiniGameScene::pauseAt(engine::Timeline* timeline, int frame) {
    if (timeline) {
        timeline->gotoFrameAndPause(frame);
    }
}

void MiniGameScene::stopTimeline(engine::Timeline* timeline) {
    if (timeline) {
        timeline->pause();
    }
}

// The box is in the space of the node's parent, so the point must be too. Visibility is not looked
// at; pair it with shown where that matters.
bool MiniGameScene::hit(Node* node, Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

bool MiniGameScene::shown(const Node* node) {
    return node && node->isShown();
}

// The particles exist only after LoadButton, so this must not be called from initScene.
void MiniGameScene::burst() {
    explosionBurst->resetSystem();
}

void MiniGameScene::pulse(Node* node) {
    // A child misses a tenth on a small item at a glance, and sees 15%.
    scaleUpDown(node, 0.3, 1.15, 1.0);
}

// The flag is held by reference and read again on later frames, so it must be a member of the
// scene, and the item must not be null. Both helpers get the same pair: one points at the item
// when its turn comes, the other answers a touch that comes too early.
void MiniGameScene::cue(const bool& ready, Node* item, IdleHint::Hands hands) {
    m_idleHint.cue(ready, item, hands);
    m_notYet.cue(ready, item);
}

void MiniGameScene::notYet(Node* item) {
    using namespace engine::act;
    // A wiggle under way is left to finish: a second one would pile its turns on the first and
    // repeat the sound.
    if (item->getActionByTag(kNotYetTag)) {
        return;
    }
    // Turned a little either way and back by the same amounts, so that it ends as it was.
    auto wiggle = seq(rotateBy(kNotYetTime / 4, kNotYetTurn),
                      rotateBy(kNotYetTime / 2, -2 * kNotYetTurn),
                      rotateBy(kNotYetTime / 4, kNotYetTurn));
    // Tagged before it is handed over, since the pointer is empty after the move.
    wiggle->setTag(kNotYetTag);
    item->runAction(std::move(wiggle));
    playEffect("sounds/not-yet.mp3", false);
    engine::Log::print("not yet: %s", item->getName().empty() ? "an unnamed item" : item->getName().c_str());
}

// The hand is shown where it stands; the targets decide only the log line. Their boxes are
// compared in the layer's space, so they should be its direct children. With the hand at (480,
// 300) the tip is at y 262; of two boxes under it with tops at 200 and 150, the first is named.
void MiniGameScene::showHintOver(std::span<Node* const> targets) {
    hintHand->setVisible(true);
    const Vec2 tip = hintHand->getPosition() - Vec2{0, IdleHint::kFingertip};
    const Node* pointed = nullptr;
    for (const Node* target : targets) {
        engine::Rect box = target->getBoundingBox();
        // A target counts if the tip lies within its width and not below its bottom edge; the
        // highest top wins, and the earlier target on a tie.
        if (tip.x >= box.minX() && tip.x <= box.maxX() && box.minY() <= tip.y &&
            (!pointed || box.maxY() > pointed->getBoundingBox().maxY())) {
            pointed = target;
        }
    }
    engine::Log::print("hint hand on %s", pointed ? pointed->getName().c_str() : "nothing");
}
