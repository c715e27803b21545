/*
 * Builds the exit dialog in a plain or a promotional form, plays it in and out, and tells which of
 * its buttons lie under a point. loadDefault or loadPromotional has to come first, since they fill
 * the node pointers the rest works on. pickTilePair then chooses which half of the ad picture
 * shows, and tileLink relies on the same choice to find the store link. A missing timeline or text
 * node makes the methods that need it do nothing.
 */
#include "game/screens/ExitPanel.h"

#include "game/base/ChildOnPath.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionText.h"

#include "engine/core/Director.h"
#include "engine/core/WeakNode.h"
#include "engine/input/KeyboardListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <cstdlib>
#include <utility>

using engine::Node;
using engine::SettingsStore;
using engine::Sprite;

namespace {
const char* const kExitListPath = "/quenfy_extra/universal/back_exit.xml";
const char* const kOwnAppId = "com.quenfy.Dawnmeadow";
} // namespace

void ExitPanel::requestExitList(Node* host, engine::HttpRequest::Completion completion) {
    Promotion::requestText(kExitListPath,
                           [weak = engine::WeakNode<>(host), completion = std::move(completion)](
                               engine::HttpClient* c, const engine::HttpResponse* r) {
                               // The reply may arrive after the host has gone; the completion is
                               // then dropped, so it can use the host freely when it does run.
                               if (weak.get()) {
                                   completion(c, r);
                               }
                           });
}

bool ExitPanel::answered(const engine::HttpResponse* response) {
    // A null response counts as no answer, and so does any status but 200, even another success
    // such as 204.
    return response && response->responseCode == 200;
}

bool ExitPanel::isBackKey(engine::KeyCode key) {
    return key == engine::KeyCode::Back || key == engine::KeyCode::Backspace;
}

Node* ExitPanel::childAt(Node* from, const char* name) const {
    return childOnPath(m_owner, from, {name});
}

void ExitPanel::loadLayout(Node* host, const char* file) {
    auto root = engine::LayoutLoader::createNode(file);
    if (!root) {
        // An empty node takes the place of a layout that fails to load, so the steps below still
        // have a root to place and add.
        root = Node::create();
    }
    root->setPosition(480, 320);
    root->setAnchorPoint({0.5, 0.5});
    root->setGlobalZOrder(20);
    dialogRoot = host->addChild(std::move(root), 0);
    dialogTimeline = engine::Timeline::runOn(dialogRoot, file);
    if (dialogTimeline) {
        dialogTimeline->gotoFrameAndPause(0);
    }
    textNode = childAt(dialogRoot, "text");
    yesButton = childAt(textNode, "yes");
    noButton = childAt(textNode, "no");
}

void ExitPanel::listenForBack(Node* host, std::function<void(engine::KeyCode)> onBack) {
    auto keys = engine::KeyboardListener::create();
    // A fixed-priority listener outlives its host unless every listener is removed.
    keys->onKeyReleased = [weak = engine::WeakNode<>(host), onBack = std::move(onBack)](engine::KeyCode key,
                                                                                        engine::Event*) {
        if (weak.get()) {
            onBack(key);
        }
    };
    keyListener = engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        std::move(keys), 3);
}

void ExitPanel::loadDefault(Node* host, std::function<void(engine::KeyCode)> onBack) {
    listenForBack(host, std::move(onBack));
    loadLayout(host, "exitMenu.csb");
}

void ExitPanel::loadPromotional(Node* host, std::function<void(engine::KeyCode)> onBack) {
    loadLayout(host, "exitMenuLand.csb");
    rateButton = childAt(textNode, "rateus");
    for (int i = 0; i < 2; ++i) {
        Node* node = childAt(textNode, i == 0 ? "exitAd_0" : "exitAd_1");
        exitAd[i] = dynamic_cast<Sprite*>(node);
        // The cast gives null both for a missing node and for one of another type; only the second
        // is logged here.
        if (node && !exitAd[i]) {
            engine::Log::print("%s: \"%s\" is not a picture", m_owner, node->getName().c_str());
        }
    }
    std::string list = SettingsStore::getInstance().getStringForKey("rulesExitMetaResponce", "");
    exitListParts = PromotionText::split(list, ',');
    exitAppIds = PromotionText::exitAppIds(list);
    listenForBack(host, std::move(onBack));

    std::string picture = SettingsStore::getInstance().getStringForKey("exitImagePath", "NULL");
    if (picture == "NULL") {
        loadLayout(host, "exitMenu.csb");
        return;
    }
    for (Sprite* tile : exitAd) {
        if (tile) {
            tile->setTexture(picture);
        }
    }
}

void ExitPanel::pickTilePair() {
    if (!exitAd[0]) {
        return;
    }
    // lrand48 is never negative, so the remainder is 0 or 1. It is kept in adPair because tileLink
    // needs the same pair later.
    adPair = int(lrand48() % 2);
    // The picture's 2 x 2 tiles: pair 0 is the top row, pair 1 the bottom one.
    double y = adPair * 200.0;
    // For pair 1, y is 200: the left tile shows the square at (0, 200) and the right one the
    // square at (200, 200).
    exitAd[0]->setTextureRect({0, y, 200, 200});
    if (exitAd[1]) {
        exitAd[1]->setTextureRect({200, y, 200, 200});
    }
}

void ExitPanel::playIn() {
    if (dialogTimeline) {
        dialogTimeline->play("exitIn", engine::Loop::No);
    }
}

void ExitPanel::playOut() {
    if (dialogTimeline) {
        dialogTimeline->play("exitOut", engine::Loop::No);
    }
}

// Calls act for each listed button whose box holds the point, not just the first, so overlapping
// buttons give several calls, with Yes last. Buttons the layout does not have are null and are
// skipped.
void ExitPanel::forEachButtonAt(engine::Vec2 p, const std::function<void(Button)>& act) const {
    if (!textNode) {
        return;
    }
    // The buttons are looked up under textNode and their boxes are in their parent's space, so the
    // point is carried into that space before the test.
    engine::Vec2 q = textNode->convertToNodeSpace(p);
    const std::pair<Node*, Button> buttons[] = {{noButton, Button::No},
                                                {rateButton, Button::RateUs},
                                                {exitAd[0], Button::LeftTile},
                                                {exitAd[1], Button::RightTile},
                                                {yesButton, Button::Yes}};
    for (const auto& [node, button] : buttons) {
        if (node && node->getBoundingBox().containsPoint(q)) {
            act(button);
        }
    }
}

std::string ExitPanel::tileLink(Button tile) const {
    // The ids run pair by pair, left tile first: pair 1 with the right tile reads index 2 * 1 + 1
    // = 3. Any button other than RightTile counts as the left one.
    return PromotionText::storeLink(exitAppIds[2 * adPair + (tile == Button::RightTile ? 1 : 0)]);
}

std::string ExitPanel::ownStoreLink() {
    return PromotionText::storeLink(kOwnAppId);
}

void ExitPanel::leaveGame() {
    engine::Log::print("exit: the player left the game");
    engine::Director::getInstance().end();
}
