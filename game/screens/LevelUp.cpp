/*
 * Runs the panel laid over a finished scene: it builds the layout, plays the entry with its star
 * bursts, and leads on to the selection, the same scene or the next one. The order is init(), then
 * showLevel(); until showLevel() has woken the buttons, touches are ignored. Touches are tested by
 * hand against the boxes of the panel's parts. A missing part of the layout is replaced by a
 * hidden node, so the rest can use the parts without testing for null.
 */
#include "game/screens/LevelUp.h"

#include "game/base/ScreenFactory.h"
#include "game/scenes/SceneTable.h"
#include "game/screens/GamePlaySceneSelection.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Log.h"

#include <functional>
#include <string>

using namespace engine::act;
using engine::Director;
using engine::Node;

std::unique_ptr<LevelUp> LevelUp::createLevelUp(engine::Menu* menu, engine::Layer* layer, int sceneNumber) {
    return create(menu, layer, sceneNumber);
}

std::unique_ptr<LevelUp> LevelUp::create(engine::Menu* menu, engine::Layer* layer, int sceneNumber) {
    return createScreen<LevelUp>(menu, layer, sceneNumber);
}

bool LevelUp::init(engine::Menu* menu, engine::Layer* layer, int number) {
    if (!loadAd::init()) {
        return false;
    }
    ownerLayer = layer;
    sceneNumber = number;

    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener = Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(listener), this);
    touchReady = false;

    auto root = engine::LayoutLoader::createNode(kLayout);
    if (!root) {
        root = Node::create();
    }
    // The finished scene's menu leaves the tree here, so the caller must not count on it once the
    // panel is built.
    if (menu) {
        menu->removeFromParent(engine::Cleanup::Yes);
    }
    root->setPosition(480, 320);
    root->setAnchorPoint({0.5, 0.5});
    panelRoot = addChild(std::move(root), 15);
    panelRoot->setGlobalZOrder(10);
    panelTimeline = engine::Timeline::runOn(panelRoot, kLayout);

    // The background comes first because the other parts are its children.
    panelBg = part(panelRoot, "bg");
    panelHome = part(panelBg, "home");
    panelNext = part(panelBg, "next");
    panelReplay = part(panelBg, "refresh");
    // The last scene has no next one, so the button is shrunk to nothing. leaveFor() checks the
    // number as well.
    if (sceneNumber == kSceneCount) {
        panelNext->setScale(0);
    }
    if (auto* level = dynamic_cast<engine::Sprite*>(part(panelBg, "level"))) {
        level->setTexture(levelPicture(sceneNumber));
    }
    // Stops a burst that the layout may have set going, so that it waits for showLevel(). A
    // missing or differently typed part gives null, which restart() accepts.
    auto star = [this](const char* name) {
        auto* burst = dynamic_cast<engine::ParticleSystem*>(part(panelBg, name));
        if (burst) {
            burst->stopSystem();
        }
        return burst;
    };
    starBurst1 = star("particleStar1");
    starBurst2 = star("particleStar2");
    starBurst3 = star("particleStar3");
    return true;
}

void LevelUp::showLevel() {
    playPanel("enter", engine::Loop::No);
    // An action run now first steps on the next frame; that is the zero-length wait. The
    // buttons wake a frame after the entry starts, each star burst gets a frame of its own,
    // and the idle loop's second counts from "star3".
    auto later = [this](std::function<void()> step) { runAction(call(std::move(step))); };
    // The steps run after showLevel() has returned, so each holds its own copy of `later`;
    // capturing it by reference would leave them with a dead local.
    later([this, later] {
        touchReady = true;
        playPanel("star3", engine::Loop::No);
        later([this, later] {
            restart(starBurst1);
            later([this, later] {
                restart(starBurst2);
                later([this] { restart(starBurst3); });
            });
        });
        runAction(seq(wait(1), call([this] { playPanel("idle", engine::Loop::Yes); })));
    });
}

bool LevelUp::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The lock is closed while the exit dialog is up and until it has gone.
    if (!touchReady || !isSceneTouchEnable()) {
        return false;
    }
    // A child's box is given in its parent's coordinates, so the touch is converted into those of
    // the background, whose children the buttons are.
    engine::Vec2 p = panelBg->convertToNodeSpace(touch->getLocation());
    if (panelHome->getBoundingBox().containsPoint(p)) {
        Director::getInstance().getEventDispatcher().removeAllEventListeners();
        runScene(GamePlaySceneSelection::scene());
    } else if (panelReplay->getBoundingBox().containsPoint(p)) {
        // Replay and next share one path: on scene 3, replay asks for 3 and next for 4.
        leaveFor(sceneNumber);
    } else if (panelNext->getBoundingBox().containsPoint(p)) {
        leaveFor(sceneNumber + 1);
    }
    return false;
}

void LevelUp::leaveFor(int n) {
    // Checked before the listeners go: without its scene the panel must stay usable.
    if (!hasSceneForNumber(n)) {
        engine::Log::print("levelUp: scene %d is not in this build; staying on the panel", n);
        return;
    }
    Director::getInstance().getEventDispatcher().removeAllEventListeners();
    runSceneNumber(n);
}

// Checks the number itself because it can be called from outside, without going through
// leaveFor().
void LevelUp::runSceneNumber(int n) {
    if (!hasSceneForNumber(n)) {
        return;
    }
    if (auto scene = sceneForNumber(n)) {
        runScene(std::move(scene));
    }
}

Node* LevelUp::part(Node* parent, const char* name) {
    if (Node* found = parent->getChildByName(name)) {
        return found;
    }
    engine::Log::print("levelUpMenu.csb: no child \"%s\"", name);
    // A hidden, empty stand-in: nothing can hit it.
    auto standIn = Node::create();
    standIn->setVisible(false);
    return parent->addChild(std::move(standIn));
}

void LevelUp::restart(engine::ParticleSystem* burst) {
    if (burst) {
        burst->resetSystem();
    }
}

void LevelUp::playPanel(const char* animation, engine::Loop loop) {
    if (panelTimeline) {
        panelTimeline->play(animation, loop);
    }
}
