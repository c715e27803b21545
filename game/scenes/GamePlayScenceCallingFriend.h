#pragma once

#include "game/scenes/MiniGame.h"

#include "engine/core/ProgressBar.h"

#include <array>

// Calling a friend: the princess phones a friend to invite her. A phone button, three dials, the
// call in speech bubbles, the invitation card written line by line, then its three flower
// slots decorated from a paged picker; once decorated, the camera photographs the card.
class GamePlayScenceCallingFriend : public MiniGame<GamePlayScenceCallingFriend> {
public:
    static constexpr int kSets = 3;
    static constexpr int kPages = 4;
    static constexpr int kItems = 3;

    // The picker shows the three pictures of the current set and page.
    void gridFun();
    // The picker closes: every picture hidden, and the panel.
    void gridFunOut();

    // The step chain; index 0 is dial 1. A ready flag is set only by the previous step's
    // sequence and cleared when the player completes the step.
    bool phoneButtonReady = false;
    std::array<bool, 3> dialReady{};
    bool cardButtonReady = false;
    bool writeButtonReady = false;
    bool decorationEnabled = false;
    bool cameraReady = true;
    bool decorated = false;
    int pickerSet = 0;  // 0..2
    int pickerPage = 0; // 0..3

    engine::Node* backlight = nullptr;
    engine::Node* girl = nullptr;
    engine::Node* card = nullptr;
    engine::Node* penc = nullptr;
    engine::Node* pencil = nullptr;
    engine::Node* grid = nullptr;
    engine::Node* girlpop1 = nullptr;
    engine::Node* girlpop2 = nullptr;
    engine::Node* mobile = nullptr;
    engine::Node* eyelens = nullptr;
    engine::Timeline* backlightTimeline = nullptr;
    engine::Timeline* girlTimeline = nullptr;
    engine::Timeline* cardTimeline = nullptr;
    engine::Timeline* pencilTimeline = nullptr;
    engine::Timeline* girlpop1Timeline = nullptr;
    engine::Timeline* girlpop2Timeline = nullptr;
    std::array<engine::Node*, 6> buttons{};
    std::array<engine::Node*, 3> digits{};
    std::array<engine::Node*, 3> slots{};
    std::array<engine::Node*, 2> pageButtons{};
    std::array<engine::ProgressBar*, 5> letters{};
    // [set][page][item]
    std::array<std::array<std::array<engine::Sprite*, kItems>, kPages>, kSets> pictures{};

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2) override {}
    void sceneTouchEnded(engine::Vec2) override {}
    void cameraTapped() override;
    std::vector<engine::Node*> hiddenForPhoto() override;
    void afterPhoto() override;
    void photoFailed() override { cameraReady = true; }
    bool stepsOver() const override { return decorated; }

private:
    // Initialisation: the layout's nodes, the card's five lines, the picker's pictures.
    void findNodes();
    void makeLetters();
    void makePictures();
    // The stages a tap starts; the picker's two answer whether the tap was theirs.
    void pickUpPhone();
    void showCard();
    bool openPicker(engine::Vec2 p);
    bool turnPickerPage(engine::Vec2 p);
    void decorate(engine::Vec2 p);
    void dial(int i);
    void callSequence();
    void writingSequence();
    // The picture of the current set at (page, item) lies under the point and is shown.
    bool pictureHit(int page, int item, engine::Vec2 point);
    void setSlotButtonsVisible(bool visible);
};
