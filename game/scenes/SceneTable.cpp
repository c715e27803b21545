/*
 * Holds one row of settings per mini-game scene and answers lookups in it by number or by factory.
 * All lookups read sceneTable: sceneEntry searches it by number, and sceneForNumber and
 * hasSceneForNumber build on that, while sceneNumberOf searches it by factory. The nextScene links
 * do not quite follow the numbers: scene 2 leads to 1 and 1 to 3, and from there each leads to the
 * next up to 10.
 */
#include "game/scenes/SceneTable.h"

#include "game/scenes/GamePlayScenceBurgerMaking.h"
#include "game/scenes/GamePlayScenceCallingFriend.h"
#include "game/scenes/GamePlayScenceEating.h"
#include "game/scenes/GamePlayScenceHandAndFootSpa.h"
#include "game/scenes/GamePlayScenceNailPolishApply.h"
#include "game/scenes/GamePlayScencePacking.h"
#include "game/scenes/GamePlayScencePlaying.h"
#include "game/scenes/GamePlayScenceRoomCleaning.h"
#include "game/scenes/GamePlayScenceSpa.h"
#include "game/scenes/GamePlayScenceWedding.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <iterator>

// The table is a function-local static, set up by the first call at the latest and kept for the
// rest of the run, so the span and row pointers taken from it stay valid and nobody frees them.
// The initialisers are designated, so they must follow the order in which SceneEntry and its
// Values declare their fields. A field left out keeps the default its struct gives it: scene 8
// names no startSound, and scene 10 no nextScene.
std::span<const SceneEntry> sceneTable() {
    // What differs from scene to scene. A scene's number is written here only: its class
    // finds its row by its factory.
    static const SceneEntry kTable[] = {
        {.number = 1,
         .name = "GamePlayScenceRoomCleaning",
         .key = "roomcleaning",
         .title = "Room cleaning",
         .values =
             {
                 .layoutFile = "RoomCleaning.csb",
                 .startSound = "sounds/cleaningsstart.mp3",
                 .nextScene = 3,
                 .panelNumber = 2,
                 .nextPos = {920, 580},
                 .homePos = {750, 580},
                 .soundPos = {850, 580},
                 .hintHands = {{706.5, 224.5}},
                 .bookPage = "",
                 .finishStopsEffects = true,
             },
         .factory = &GamePlayScenceRoomCleaning::scene},
        {.number = 2,
         .name = "GamePlayScenceCallingFriend",
         .key = "callingfriend",
         .title = "Calling a friend",
         .values =
             {
                 .layoutFile = "CallingFreind.csb",
                 .startSound = "sounds/callingfriendstart.mp3",
                 .nextScene = 1,
                 .camera = true,
                 .cameraPos = {930, 580},
                 .nextPos = {850, 580},
                 .homePos = {780, 580},
                 .soundPos = {60, 580},
                 .hintHands = {{320, 340}},
             },
         .factory = &GamePlayScenceCallingFriend::scene},
        {.number = 3,
         .name = "GamePlayScenceBurgerMaking",
         .key = "burgermaking",
         .title = "Burger making",
         .values =
             {
                 .layoutFile = "MakingBurger.csb",
                 .startSound = "sounds/cookingstart.mp3",
                 .nextScene = 4,
                 .panelNumber = 3,
                 .nextPos = {920, 580},
                 .homePos = {750, 580},
                 .soundPos = {850, 580},
                 .hintHands = {{767.99, 421.58}},
                 .bookPage = "TickBook/3.png",
             },
         .factory = &GamePlayScenceBurgerMaking::scene},
        {.number = 4,
         .name = "GamePlayScenceSpa",
         .key = "spa",
         .title = "Spa",
         .values =
             {
                 .layoutFile = "SpaScence.csb",
                 .startSound = "sounds/Spastart.mp3",
                 .nextScene = 5,
                 .panelNumber = 4,
                 .nextPos = {850, 580},
                 .homePos = {750, 580},
                 .soundPos = {920, 580},
                 .hintHands = {{323.36, 526.89}},
                 .hintRotation = -84.08,
                 .shake = {5, 0},
                 .bookPage = "TickBook/4.png",
                 .finishStopsEffects = true,
             },
         .factory = &GamePlayScenceSpa::scene},
        {.number = 5,
         .name = "GamePlayScenceHandAndFootSpa",
         .key = "handfootspa",
         .title = "Hand and foot spa",
         .values =
             {
                 .layoutFile = "HandandFootSpa.csb",
                 .startSound = "sounds/maincurestart.mp3",
                 .nextScene = 6,
                 .panelNumber = 5,
                 .nextPos = {850, 580},
                 .homePos = {750, 580},
                 .soundPos = {920, 580},
                 .hintHands = {{627, 315}},
                 .bookPage = "TickBook/5.png",
             },
         .factory = &GamePlayScenceHandAndFootSpa::scene},
        {.number = 6,
         .name = "GamePlayScenceNailPolishApply",
         .key = "nailpolish",
         .title = "Nail polish",
         .values =
             {
                 .layoutFile = "NailPolishApply.csb",
                 .startSound = "sounds/nailapplystart.mp3",
                 .nextScene = 7,
                 .camera = true,
                 .cameraPos = {900, 580},
                 .nextPos = {180, 580},
                 .homePos = {60, 580},
                 .soundPos = {60, 520},
                 .hintHands = {{627, 315}},
                 .photoFrameCentred = true,
             },
         .factory = &GamePlayScenceNailPolishApply::scene},
        {.number = 7,
         .name = "GamePlayScenceEating",
         .key = "eating",
         .title = "Eating and dancing",
         .values =
             {
                 .layoutFile = "EatingandDancing.csb",
                 .startSound = "sounds/eatingstart.mp3",
                 .nextScene = 8,
                 .panelNumber = 7,
                 .nextPos = {210, 580},
                 .homePos = {60, 580},
                 .soundPos = {150, 580},
                 .hintHands = {{773, 395}},
                 .bookPage = "TickBook/7.png",
             },
         .factory = &GamePlayScenceEating::scene},
        {.number = 8,
         .name = "GamePlayScenceWedding",
         .key = "wedding",
         .title = "Wedding proposal",
         .values =
             {
                 .layoutFile = "WeddingProposal.csb",
                 .nextScene = 9,
                 .panelNumber = 8,
                 .nextPos = {910, 580},
                 .homePos = {750, 580},
                 .soundPos = {830, 580},
                 .hintHands = {{613, 373}, {429, 373}},
                 .shake = {0, 8},
                 .bookPage = "TickBook/8.png",
                 .finishStopsEffects = true,
             },
         .factory = &GamePlayScenceWedding::scene},
        {.number = 9,
         .name = "GamePlayScencePacking",
         .key = "packing",
         .title = "Packing",
         .values =
             {
                 .layoutFile = "Packing.csb",
                 .startSound = "sounds/packingstart.mp3",
                 .nextScene = 10,
                 .panelNumber = 9,
                 .nextPos = {930, 580},
                 .homePos = {750, 580},
                 .soundPos = {850, 580},
                 .hintHands = {{627, 437}},
                 .bookPage = "TickBook/9.png",
             },
         .factory = &GamePlayScencePacking::scene},
        {.number = 10,
         .name = "GamePlayScencePlaying",
         .key = "playing",
         .title = "Playing",
         .values =
             {
                 .layoutFile = "Palying.csb",
                 .startSound = "sounds/playingstart.mp3",
                 .camera = true,
                 .cameraPos = {920, 580},
                 .nextPos = {920, 720},
                 .homePos = {750, 580},
                 .soundPos = {850, 580},
                 .hintHands = {{112.46, 436.35}},
                 .bookPage = "TickBook/10.png",
                 .photoFrameCentred = true,
             },
         .factory = &GamePlayScencePlaying::scene},
    };
    // Adding or dropping a row without changing kSceneCount stops the build here. Only the count
    // is checked; whoever edits the table has to keep the numbers distinct and the nextScene links
    // pointing at existing rows.
    static_assert(std::size(kTable) == kSceneCount);
    return kTable;
}

// Matches on the number field rather than indexing, so the rows need not sit in numeric order, and
// a number without a row, such as 0, 11 or a negative one, gives null instead of a read outside
// the array. If two rows shared a number, the first would be found. The pointer leads into the
// static table, so callers must not delete it.
const SceneEntry* sceneEntry(int number) {
    auto rows = sceneTable();
    auto found =
        std::find_if(rows.begin(), rows.end(), [number](const SceneEntry& e) { return e.number == number; });
    // A span's iterator need not be a plain pointer, so &*found makes one; end() has to be ruled
    // out first, as it refers to no row.
    return found == rows.end() ? nullptr : &*found;
}

// Compares function addresses, so the argument must be the very function named in the row:
// &GamePlayScenceSpa::scene gives 4. Each row needs a factory of its own, since of two rows
// sharing one only the first would be found.
int sceneNumberOf(SceneFactory factory) {
    auto rows = sceneTable();
    auto found = std::find_if(
        rows.begin(), rows.end(), [factory](const SceneEntry& e) { return e.factory == factory; });
    // 0 can stand for no row because the rows are numbered from 1.
    return found == rows.end() ? 0 : found->number;
}

// Ownership of the built scene passes to the caller and nothing is kept here. Callers must be
// ready for null, which is what a number without a row gives.
std::unique_ptr<engine::Scene> sceneForNumber(int number) {
    const SceneEntry* entry = sceneEntry(number);
    if (!entry) {
        engine::Log::print("scene %d is not in this build", number);
        return nullptr;
    }
    // The factory is called without a check, so a row must set it: its default in SceneEntry is
    // null.
    return entry->factory();
}

// Goes through sceneEntry just as sceneForNumber does, so the two agree on which numbers have a
// row.
bool hasSceneForNumber(int number) {
    return sceneEntry(number) != nullptr;
}
