#pragma once

#include "game/base/ScreenFactory.h"
#include "game/base/loadAd.h"

#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/layout/Timeline.h"

#include <array>
#include <memory>

// The title screen: four characters on a stage whose eyes follow the finger, the title,
// the play button to the scene selection and the more-games link. The advertisement
// panel lies over it.
class MainMenu : public loadAd {
public:
    static std::unique_ptr<MainMenu> create() { return createScreen<MainMenu>(); }
    // A scene with a physics world holding a new main menu.
    static std::unique_ptr<engine::Scene> scene() { return wrapInScene(create(), Physics::Yes); }

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    engine::Node* menuRoot = nullptr;
    engine::Timeline* menuTimeline = nullptr;
    engine::Node* moreGamesNode = nullptr;
    engine::Node* titleNode = nullptr;
    engine::Timeline* titleTimeline = nullptr;
    engine::Node* playNode = nullptr;
    engine::Timeline* playTimeline = nullptr;
    std::array<engine::Node*, 3> girls{};
    std::array<engine::Timeline*, 3> girlTimelines{};
    engine::Node* boyNode = nullptr;
    engine::Timeline* boyTimeline = nullptr;
    std::array<engine::Node*, 4> eyeLenses{};
    std::array<engine::Vec2, 4> eyeRest{};

private:
    void moveEyes(engine::Vec2 target);
    void startCharacterLoops();
    void leaveForSelection();
};
