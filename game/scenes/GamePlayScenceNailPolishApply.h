#pragma once

#include "game/scenes/DragItem.h"
#include "game/scenes/MiniGame.h"

#include <array>
#include <string>

// Nail polish: the princess's nails. After the hand button the old polish is wiped off with a
// remover and the nails are filed twice; then free play: a paged picker of twelve colours
// and twelve stones, a brush that paints the ten nails by rubbing, and the camera.
class GamePlayScenceNailPolishApply : public MiniGame<GamePlayScenceNailPolishApply> {
public:
    static constexpr int kCategories = 2; // colours, stones
    static constexpr int kPages = 4;
    static constexpr int kSlots = 3;
    static constexpr int kNails = 10;

    // Shows the current page's three entries of the current category.
    void gridFun();
    // Hides every entry and the picker.
    void gridFunOut();

    // Picker entries by category, page and slot.
    std::array<std::array<std::array<engine::Sprite*, kSlots>, kPages>, kCategories> pickerEntries{};
    int currentCategory = 0;
    int currentPage = 0;
    bool pickerShown = false;

    // The step chain; index 0 is filing 1, overlay 1, nail 1, category 0 (colours).
    bool handButtonReady = false;
    bool removerReady = false;
    bool removerDragging = false;
    std::array<bool, 2> fileReady{};
    std::array<bool, kCategories> categoryReady{};
    bool paintBrushReady = false;
    bool paintBrushDragging = false;
    std::array<bool, 2> oldPolishDone{};
    std::array<bool, kNails> nailDone{};
    int removerRubCounter = 0;
    int paintBrushRubCounter = 0;
    engine::Action* fileSound = nullptr;

    engine::Node* handButton = nullptr;
    engine::Node* handPanel = nullptr;
    engine::Timeline* handTimeline = nullptr;
    engine::Node* nailFiller = nullptr;
    engine::Timeline* nailFillerTimeline = nullptr;
    engine::Node* grid = nullptr;
    engine::Node* eyeClose = nullptr;
    std::array<engine::Node*, 3> tools{}; // remover, nail file, paint brush
    std::array<engine::Node*, 2> oldPolish{};
    std::array<engine::Sprite*, kNails> nails{};
    std::array<engine::Sprite*, 2> stones{};
    std::array<engine::Node*, kCategories> categoryButtons{};
    std::array<engine::Node*, 2> pageArrows{}; // next page, previous page
    DragItem removerDrag;
    DragItem brushDrag;

protected:
    void initScene() override;
    void introduction() override;
    bool sceneTouchBegan(engine::Vec2 point) override;
    void sceneTouchMoved(engine::Vec2 point) override;
    void sceneTouchEnded(engine::Vec2 point) override;
    std::vector<engine::Node*> hiddenForPhoto() override;
    void afterPhoto() override;
    bool stepsOver() const override;

private:
    void makePickerEntries();
    // The stages a tap starts: the hand comes, the nails are filed twice, the picker opens
    // or turns a page (the last two answer whether the tap was theirs).
    void openHand();
    void fileFirstTime();
    void fileSecondTime();
    bool openPicker(engine::Vec2 p);
    bool turnPickerPage(engine::Vec2 p);
    void chooseEntry(int n);
    void startFiling(const char* animation);
    void endFiling();
    void removerFinished();
};
