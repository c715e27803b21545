#include "game/scenes/MiniGameScene.h"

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
#include "engine/services/ScreenCapture.h"
#include "engine/services/TextureCache.h"

#include <cstdlib>

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {

using V = MiniGameScene::Values;

// One row a scene: number, layout, start sound, next scene, panel number, camera; the
// camera, next, home and sound button positions; hint hands, their turn and shake; the
// to-do book page; whether finishing stops the effects; whether the photo frame is centred.
const V kScenes[10] = {
    {1,
     "RoomCleaning.csb",
     "sounds/cleaningsstart.mp3",
     3,
     2,
     false,
     {},
     {920, 580},
     {750, 580},
     {850, 580},
     {{706.5, 224.5}},
     0,
     {0, 5},
     0.3,
     "",
     true,
     false},
    {2,
     "CallingFreind.csb",
     "sounds/callingfriendstart.mp3",
     1,
     0,
     true,
     {930, 580},
     {850, 580},
     {780, 580},
     {60, 580},
     {{320, 340}},
     0,
     {0, 5},
     0.3,
     nullptr,
     false,
     false},
    {3,
     "MakingBurger.csb",
     "sounds/cookingstart.mp3",
     4,
     3,
     false,
     {},
     {920, 580},
     {750, 580},
     {850, 580},
     {{767.99, 421.58}},
     0,
     {0, 5},
     0.3,
     "TickBook/3.png",
     false,
     false},
    {4,
     "SpaScence.csb",
     "sounds/Spastart.mp3",
     5,
     4,
     false,
     {},
     {850, 580},
     {750, 580},
     {920, 580},
     {{323.36, 526.89}},
     -84.08,
     {5, 0},
     0.3,
     "TickBook/4.png",
     true,
     false},
    {5,
     "HandandFootSpa.csb",
     "sounds/maincurestart.mp3",
     6,
     5,
     false,
     {},
     {850, 580},
     {750, 580},
     {920, 580},
     {{627, 315}},
     0,
     {0, 5},
     0.3,
     "TickBook/5.png",
     false,
     false},
    {6,
     "NailPolishApply.csb",
     "sounds/nailapplystart.mp3",
     7,
     0,
     true,
     {900, 580},
     {180, 580},
     {60, 580},
     {60, 520},
     {{627, 315}},
     0,
     {0, 5},
     0.3,
     nullptr,
     false,
     true},
    {7,
     "EatingandDancing.csb",
     "sounds/eatingstart.mp3",
     8,
     7,
     false,
     {},
     {210, 580},
     {60, 580},
     {150, 580},
     {{773, 395}},
     0,
     {0, 5},
     0.3,
     "TickBook/7.png",
     false,
     false},
    {8,
     "WeddingProposal.csb",
     nullptr,
     9,
     8,
     false,
     {},
     {910, 580},
     {750, 580},
     {830, 580},
     {{613, 373}, {429, 373}},
     0,
     {0, 8},
     0.3,
     "TickBook/8.png",
     true,
     false},
    {9,
     "Packing.csb",
     "sounds/packingstart.mp3",
     10,
     9,
     false,
     {},
     {930, 580},
     {750, 580},
     {850, 580},
     {{627, 437}},
     0,
     {0, 5},
     0.3,
     "TickBook/9.png",
     false,
     false},
    {10,
     "Palying.csb",
     "sounds/playingstart.mp3",
     0,
     0,
     true,
     {920, 580},
     {920, 720},
     {750, 580},
     {850, 580},
     {{112.46, 436.35}},
     0,
     {0, 5},
     0.3,
     "TickBook/10.png",
     false,
     true},
};

const Vec2 kCentre{480, 320};

} // namespace

const MiniGameScene::Values& MiniGameScene::valuesFor(int number) {
    return kScenes[(number >= 1 && number <= 10 ? number : 1) - 1];
}

MiniGameScene::MiniGameScene(int number) : values(valuesFor(number)) {}

MiniGameScene::~MiniGameScene() = default;

bool MiniGameScene::init(engine::PhysicsWorld* world) {
    if (!loadAd::init()) {
        return false;
    }
    engine::TextureCache::getInstance().removeAllTextures();
    setPhyWorld(world);
    engine::EventDispatcher& events = Director::instance().getEventDispatcher();

    auto contact = engine::ContactListener::create();
    contact->onContactBegin = [this](engine::PhysicsContact& c) { return onContactBegin(c); };
    contact->onContactPreSolve = [this](engine::PhysicsContact& c) { return onContactPreSolve(c); };
    contact->onContactPostSolve = [this](engine::PhysicsContact& c) { onContactPostSolve(c); };
    events.addEventListenerWithSceneGraphPriority(std::move(contact), this);

    Director::instance().setAccelerometerEnabled(true);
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

    auto root = engine::LayoutLoader::createNode(values.layoutFile);
    if (!root) {
        root = Node::create();
    }
    root->setPosition(kCentre);
    root->setAnchorPoint({0.5, 0.5});
    layoutRoot = addChild(std::move(root), 0);
    layoutTimeline = timelineOn(layoutRoot, values.layoutFile);
    pauseAt(layoutTimeline, 0);
    initScene();

    if (values.bookPage) {
        auto book = engine::LayoutLoader::createNode("Book1.csb");
        if (!book) {
            book = Node::create();
        }
        book->setPosition(355.42, 75.22);
        tickBook = addChild(std::move(book), 10);
        tickBookTimeline = timelineOn(tickBook, "Book1.csb");
        pauseAt(tickBookTimeline, 0);
        tickBookPage = child(tickBook, "book");
        if (*values.bookPage) {
            if (auto* page = dynamic_cast<engine::Sprite*>(tickBookPage)) {
                page->setTexture(values.bookPage);
            }
        }
    }

    for (Vec2 at : values.hintHands) {
        auto hand = engine::Sprite::create("hand-XS.png");
        hand->setPosition(at);
        hand->setRotation(values.hintRotation);
        hand->setVisible(false);
        engine::Sprite* h = addChild(std::move(hand), 3);
        shakeNodeEase(h, values.shake.x, values.shake.y, values.shakeTime);
        hintHands.push_back(h);
    }
    hintHand = hintHands.empty() ? nullptr : hintHands.front();

    playEffect("sounds/expressions/" + std::to_string(lrand48() % 9) + ".mp3", false);
    LoadButton();

    addBlackBand();
    return true;
}

void MiniGameScene::setPhyWorld(engine::PhysicsWorld* world) {
    phyWorld = world;
    engine::Size visible = Director::instance().getVisibleSize();
    auto edges = Node::create();
    edges->setPosition(visible.width / 2, visible.height / 2);
    edges->setPhysicsBody(engine::PhysicsBody::createEdgeBox(visible, engine::PhysicsMaterial{}, 3));
    addChild(std::move(edges));
}

void MiniGameScene::LoadButton() {
    auto button = [this](const char* picture, Vec2 at) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at);
        return addChild(std::move(sprite), 1);
    };
    if (values.camera) {
        cameraButton = button("camera.png", values.cameraPos);
    }
    nextButton = button("next.png", values.nextPos);
    homeButton = button("home.png", values.homePos);
    addSoundButton(values.soundPos.x, values.soundPos.y, this);

    auto particles = [this](const char* file, Vec2 at, int z) {
        auto system = engine::ParticleSystem::create(file);
        system->setPosition(at);
        engine::ParticleSystem* p = addChild(std::move(system), z);
        p->stopSystem();
        return p;
    };
    explosionBurst = particles("particles/explosion.plist", kCentre, 5);
    touchSparkle = particles("particles/tinyExp.plist", kCentre, 6);
    dressBurst = particles("particles/dressExp.plist", {510, 50}, 6);

    auto frame = engine::Sprite::create("frame.png");
    if (values.photoFrameCentred) {
        frame->setPosition(kCentre);
    } else {
        frame->setAnchorPoint({0, 0});
        frame->setPosition(0, 0);
    }
    frame->setVisible(false);
    photoFrame = addChild(std::move(frame), 20);

    loadInterAd(this, nullptr);
}

void MiniGameScene::onEnter() {
    if (auto dialog = exitMenu::createExitMenu(nullptr, this)) {
        exitDialog = addChild(std::move(dialog), 100);
    }
    loadAd::onEnter();
}

void MiniGameScene::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    if (values.startSound) {
        playEffect(values.startSound, false);
    }
    introduction();
}

Vec2 MiniGameScene::touchPoint(engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void MiniGameScene::moveEyes(Vec2 point) {
    for (const Eye& eye : eyes) {
        iMover(3, eye.node, eye.rest, point);
    }
}

bool MiniGameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isSceneTouchEnable()) {
        return false;
    }
    Vec2 p = touchPoint(touch);
    moveEyes(p);
    engine::EventDispatcher& events = Director::instance().getEventDispatcher();
    if (hit(homeButton, p)) {
        disableSceneTouch();
        stopAllActions();
        stopAllEffect();
        playEffect("sounds/selection.mp3", false);
        events.removeAllEventListeners();
        runWithInterScene(GamePlaySceneSelection::scene());
    }
    if (values.nextScene != 0 && hit(nextButton, p)) {
        stopAllEffect();
        disableSceneTouch();
        events.removeAllEventListeners();
        if (auto next = sceneForNumber(values.nextScene)) {
            runWithInterScene(std::move(next));
        }
    }
    if (values.camera && hit(cameraButton, p)) {
        cameraTapped();
    }
    touchSparkle->setPosition(p);
    touchSparkle->resetSystem();
    return sceneTouchBegan(p);
}

void MiniGameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    Vec2 p = touchPoint(touch);
    moveEyes(p);
    touchSparkle->setPosition(p);
    sceneTouchMoved(p);
}

void MiniGameScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchSparkle->stopSystem();
    for (const Eye& eye : eyes) {
        eye.node->setPosition(eye.rest);
    }
    sceneTouchEnded(touchPoint(touch));
}

void MiniGameScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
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
    homeButton->setScale(0);
    nextButton->setScale(0);
    if (auto panel = LevelUp::createLevelUp(nullptr, this, values.panelNumber)) {
        addChild(std::move(panel), 20)->showLevel();
    }
}

void MiniGameScene::forwardButtonTapped() {
    playEffect("sounds/camera.mp3", false);
    hideForPhoto();
    photoFrame->setVisible(true);
    engine::WeakNode<MiniGameScene> self(this);
    engine::ScreenCapture::getInstance().captureNextFrame("GalleryImageName.png",
                                                          [self](bool ok, const std::string& path) {
                                                              if (MiniGameScene* scene = self.get()) {
                                                                  scene->onScreenShot(ok, path);
                                                              }
                                                          });
}

void MiniGameScene::onScreenShot(bool succeeded, const std::string&) {
    if (succeeded) {
        afterPhoto();
    }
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

engine::Timeline* MiniGameScene::timelineOn(Node* node, const std::string& file) {
    return engine::Timeline::runOn(node, file);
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

bool MiniGameScene::hit(Node* node, Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

void MiniGameScene::burst() {
    explosionBurst->resetSystem();
}
