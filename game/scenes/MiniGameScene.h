#pragma once

#include "game/base/ScreenFactory.h"
#include "game/base/loadAd.h"
#include "game/scenes/IdleHint.h"
#include "game/scenes/NotYet.h"
#include "game/scenes/Rubbing.h"
#include "game/scenes/TapStep.h"

#include "engine/core/PhysicsWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Acceleration.h"
#include "engine/input/Event.h"
#include "engine/input/PhysicsContact.h"
#include "engine/input/Touch.h"
#include "engine/layout/Loop.h"
#include "engine/layout/ParticleSystem.h"
#include "engine/layout/Timeline.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Action;
class FiniteTimeAction;
} // namespace engine

class exitMenu;

// The skeleton all the mini-game scenes share: the layout and its timeline, the buttons,
// bursts, sparkle, hint hand, idle hand, to-do book and photo frame, the listeners, the
// exit dialog, the start sound, the common parts of touch handling, the level-complete step
// and the camera flow. A scene class adds only its own game through the hooks below.
class MiniGameScene : public loadAd {
public:
    // What differs from scene to scene; each scene's are its row of the scene table.
    struct Values {
        const char* layoutFile = "";
        const char* startSound = nullptr; // null: none
        int nextScene = 0;                // 0: the next button is never tested
        int panelNumber = 0;              // 0: the scene ends with a photo
        bool camera = false;
        engine::Vec2 cameraPos{}, nextPos{}, homePos{}, soundPos{};
        std::vector<engine::Vec2> hintHands;
        double hintRotation = 0;
        engine::Vec2 shake{0, 5}; // the hint hands' shaking
        double shakeTime = 0.3;
        const char* bookPage = nullptr; // null: no book; "": the layout's own page
        bool finishStopsEffects = false;
        bool photoFrameCentred = false;
    };
    // A number the scene table lacks gets a log line, and initialisation then fails.
    explicit MiniGameScene(int number);
    ~MiniGameScene() override;

    using loadAd::init;
    // Initialisation with the scene's physics world, in the frame's fixed order.
    bool init(engine::PhysicsWorld* world);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // However the scene is left, nothing of it runs on during the fade or after it.
    void onExitTransitionDidStart() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void onAcceleration(engine::Acceleration* acc, engine::Event* event);

    void setPhyWorld(engine::PhysicsWorld* world);
    void LoadButton();
    bool onContactBegin(engine::PhysicsContact& contact);
    bool onContactPreSolve(engine::PhysicsContact& contact);
    void onContactPostSolve(engine::PhysicsContact& contact);

    // The level-complete step of the scenes that end with the panel.
    void finishScene();

    // The camera scenes' photo: the shared part of the tap and of the capture's answer. A
    // failed capture puts back what the photo hid, so the scene plays on.
    void forwardButtonTapped();
    virtual void onScreenShot(bool succeeded, const std::string& file);

    const Values& values;

    engine::PhysicsWorld* phyWorld = nullptr;
    exitMenu* exitDialog = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* cameraButton = nullptr;
    engine::Sprite* hintHand = nullptr;
    std::vector<engine::Sprite*> hintHands;
    engine::Node* layoutRoot = nullptr;
    engine::Timeline* layoutTimeline = nullptr;
    engine::Node* tickBook = nullptr;
    engine::Timeline* tickBookTimeline = nullptr;
    engine::Node* tickBookPage = nullptr;
    engine::ParticleSystem* explosionBurst = nullptr;
    engine::ParticleSystem* touchSparkle = nullptr;
    engine::ParticleSystem* dressBurst = nullptr;
    engine::Sprite* photoFrame = nullptr;
    // Camera scenes: the white flash over the scene after a photo, hidden in between.
    engine::Sprite* cameraFlash = nullptr;
    // The hand that shows a child who waits what to touch next.
    engine::Sprite* idleHand = nullptr;

    // Eye lenses that follow the finger, with their rest positions.
    struct Eye {
        engine::Node* node;
        engine::Vec2 rest;
    };
    std::vector<Eye> eyes;

    // The character rigs' bone paths to their eye lenses.
    using BonePath = std::array<const char*, 4>;
    static constexpr BonePath kPrincessLens{"MainCenterBone", "faceBone", "eyelensBone", "eyelens"};
    static constexpr BonePath kBoyLens{"MainBone", "faceBone", "lensBone", "lens"};

    // A character's idle loop on its own timeline: each beat waits, then plays its animation
    // once; after the last the loop rests and starts again.
    struct IdleBeat {
        double wait;
        const char* animation;
    };
    struct IdleLoop {
        std::vector<IdleBeat> beats;
        double rest;
    };
    // The princess's loop in the scenes where she stands and waits.
    static const IdleLoop kPrincessIdle;

protected:
    explicit MiniGameScene(const Values& values);

    // A new scene with a physics world holding a new layer of the scene class.
    template <class T> static std::unique_ptr<engine::Scene> makeScene() {
        auto scene = engine::Scene::createWithPhysics();
        if (auto layer = createScreen<T>(scene->getPhysicsWorld())) {
            scene->addChild(std::move(layer));
        }
        return scene;
    }

    // The scene's own part of initialisation: its flags, child nodes and their timelines.
    virtual void initScene() = 0;
    // What follows the start sound when the entering transition has finished.
    virtual void introduction() {}
    // What the scene puts back as it is left, after its steps and loops have stopped.
    virtual void leaving() {}
    // The scene's own hit tests, after the common opening; the result claims the touch.
    virtual bool sceneTouchBegan(engine::Vec2 point) = 0;
    virtual void sceneTouchMoved(engine::Vec2 point) = 0;
    virtual void sceneTouchEnded(engine::Vec2 point) = 0;
    // Camera scenes: the tap (which may refuse), the scene's nodes to leave off the photo
    // (the frame's sound button always is), what to restore after a good one and what
    // else to set after a failed one.
    virtual void cameraTapped() { forwardButtonTapped(); }
    virtual std::vector<engine::Node*> hiddenForPhoto() { return {}; }
    virtual void afterPhoto() {}
    virtual void photoFailed() {}
    // The end of a good photo in a scene that stays: the frame away, the sound button back,
    // the Java side told, and the flash.
    void photoSaved();

    // Lookups and timeline steps that survive a missing child or timeline: the layout may
    // be incomplete, and that gets a log line rather than a crash.
    engine::Node* child(engine::Node* parent, const std::string& name);
    engine::Timeline* timelineOn(engine::Node* node, const std::string& file);
    // A named child with its own timeline, paused at frame 0.
    engine::Timeline* animatedChild(engine::Node*& node, engine::Node* parent, const std::string& name,
                                    const std::string& file);
    // The node at the end of a path of children, each found as `child` finds it.
    engine::Node* along(engine::Node* from, std::span<const char* const> path);
    // A named child that shows a picture; a node that is no sprite gets a log line and a
    // hidden stand-in, so that picture changes stay harmless.
    engine::Sprite* spriteChild(engine::Node* parent, const std::string& name);
    // Gives a sprite of the layout another picture; a stand-in for a missing node has none.
    void showPicture(engine::Node* node, const std::string& picture);
    // An eye lens that follows the finger from where it rests now.
    engine::Node* followingEye(engine::Node* lens);
    // Runs the idle loop on `runner` for as long as it runs; the loop's action, to stop it.
    engine::Action* idleLoop(engine::Node* runner, engine::Timeline* timeline, const IdleLoop& loop);
    // A tool's sound while it works: half a second in, then every 1.6 s, until stopped.
    engine::Action* toolSound(const std::string& file);
    // Stops a loop the layer runs, if it still runs, and clears its handle.
    void stopLoop(engine::Action*& loop);
    // An effect looping for the given seconds, then every effect stopped, as one step.
    std::unique_ptr<engine::FiniteTimeAction> effectFor(const std::string& file, double seconds);
    static void play(engine::Timeline* timeline, const std::string& animation, engine::Loop loop);
    // A name the layouts number from 1, for the item at index i: ("drop", 0) is "drop1".
    static std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i + 1); }
    static void pauseAt(engine::Timeline* timeline, int frame);
    // Stops a timeline where it is.
    static void stopTimeline(engine::Timeline* timeline);
    static bool hit(engine::Node* node, engine::Vec2 point);
    // Whether the node and every node above it are visible: a hidden tool or a closed
    // picker answers no touch, even where its own flag still says visible.
    static bool shown(const engine::Node* node);
    void burst();
    // The pulse of an item that invites a touch: large enough to be seen at a glance.
    void pulse(engine::Node* node);
    // An item the idle hand may point at while its ready flag is set, in the order of the
    // scene's steps; see IdleHint.
    void cue(const bool& ready, engine::Node* item, IdleHint::Hands hands = IdleHint::Hands::Alone);
    // Camera scenes: whether the scene's own steps are over. From then on the idle hand
    // points at the camera before any of the scene's cues, and after a photo at next.
    virtual bool stepsOver() const { return false; }
    // Shows the hint hand while an item is held and logs which of the targets it points at:
    // the nearest one below the fingertip.
    void showHintOver(std::span<engine::Node* const> targets);
    // What the rubbing tool lay on at its last move, kept per touch by the frame.
    Rubbing::Contact rubContact;

    // Taps that count only in order: the first armed item the touch lies on is disarmed
    // and handed to `tapped`; an item whose turn has not come does nothing.
    template <std::size_t N, class Hit, class Tapped>
    static void tapInOrder(std::array<bool, N>& ready, Hit&& hits, Tapped&& tapped) {
        for (std::size_t i = 0; i < N; ++i) {
            if (ready[i] && hits(static_cast<int>(i))) {
                ready[i] = false;
                tapped(static_cast<int>(i));
            }
        }
    }
    // A run of items tapped in order (see TapStep): the tray's timeline and the one that plays
    // each tap's animation, the tap's effect, and how the next item is armed.
    enum class Burst { No, Yes };
    struct TapRun {
        engine::Timeline* tray;
        engine::Timeline* shown;
        const char* effect;
        Burst burst;
        engine::Loop hintLoop;
    };
    // Item i of the run is tapped; the next, if any, is armed 1.5 s later with its hint.
    // False after the last item, whose ending is the scene's own.
    bool tapStep(std::span<const TapStep> steps, std::span<bool> ready, int i, const TapRun& run);
    // A paged picker, its entries by set (or category), page and item: every entry hidden,
    // or only the one page shown, each entry shown stopping the effects.
    template <class Sets> static void hidePicker(Sets& sets) {
        for (auto& set : sets) {
            for (auto& page : set) {
                for (engine::Sprite* entry : page) {
                    entry->setVisible(false);
                }
            }
        }
    }
    template <class Sets> void showPickerPage(Sets& sets, int set, int page) {
        hidePicker(sets);
        for (engine::Sprite* entry : sets[set][page]) {
            stopAllEffect();
            entry->setVisible(true);
        }
    }
    // A picker's page arrows (next, previous) in its grid: a tap on one that shows turns the
    // page, round the pages; whether it was such a tap.
    bool turnPage(const std::array<engine::Node*, 2>& arrows, engine::Node* grid, engine::Vec2 point,
                  int& page, int pages);
    // Arms a step (sets its ready flag, starts its hint) after the wait, on the layer.
    void armAfter(double seconds, std::function<void()> arm);
    // A step armed with a burst: its flag set, its hint looping, then its start sound if any.
    void armWithBurst(bool& ready, engine::Timeline* hint, const std::string& animation,
                      const char* sound = nullptr);

private:
    // Initialisation's own steps, in its order.
    void addListeners();
    void loadLayout();
    void loadBook();
    // The scene's hint hands and the idle hand with its watch.
    void addHands();
    // The camera scenes' last cues: the camera, then the next button.
    void cueEnding();
    // A frame button answers only while it shows, and not just after the interstitial closed.
    bool buttonHit(engine::Node* button, engine::Vec2 point) const {
        return shown(button) && hit(button, point) && !adJustClosed();
    }
    engine::Vec2 touchPoint(engine::Touch* touch) const;
    void moveEyes(engine::Vec2 point);
    // An item touched before its turn: a small wiggle and a soft sound, once at a time.
    void notYet(engine::Node* item);

    // What the photo under way hid, with whether each was shown.
    std::vector<std::pair<engine::Node*, bool>> m_offPhoto;
    // A photo was saved after the scene's own steps were over.
    bool m_finalPhoto = false;

    IdleHint m_idleHint{this, hintHands};
    NotYet m_notYet{this};
};
