// The maker's two promotion texts: the readers on their own, the promotion's completion
// handlers that store them and start the downloads, and the two screens that offer the
// apps they name (the exit dialog and the main menu's advertisement panel). The input is the exit list, a NUL
// byte, then the start rules (without a NUL, both are the whole input).
#include "FuzzSupport.h"

#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionText.h"
#include "game/promotion/mainAd.h"
#include "game/screens/exitMenu.h"

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/CurlMulti.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SettingsStore.h"

#include <string>

namespace {

using engine::SettingsStore;

// Each slot is the text between its separators without the line breaks at its ends (the
// last slot takes the rest of the text), and slots past the last separator are empty.
void checkSplit(const std::string& text, char separator) {
    PromotionText::Parts parts = PromotionText::split(text, separator);
    std::size_t start = 0;
    for (int i = 0; i < PromotionText::kSlots; ++i) {
        std::string expected;
        if (start != std::string::npos) {
            std::size_t at = i == PromotionText::kSlots - 1 ? std::string::npos : text.find(separator, start);
            expected = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
            start = at == std::string::npos ? at : at + 1;
            std::size_t first = expected.find_first_not_of("\r\n");
            expected = first == std::string::npos
                           ? std::string()
                           : expected.substr(first, expected.find_last_not_of("\r\n") - first + 1);
        }
        if (parts[i] != expected) {
            fuzz::broken("a split slot is not the text between its separators");
        }
    }
}

void readers(const std::string& exitList, const std::string& rules) {
    checkSplit(exitList, ',');
    checkSplit(rules, '|');
    PromotionText::exitAppIds(exitList);
    PromotionText::exitImageUrl(exitList);
    PromotionText::Parts values = PromotionText::ruleValues(rules);
    for (const std::string& v : values) {
        if (auto n = PromotionText::ruleInteger(v)) {
            // Only a whole number reads as one: its digits are in the field.
            if (v.find(std::to_string(*n < 0 ? -(long long)*n : *n)) == std::string::npos) {
                fuzz::broken("ruleInteger read a number that is not in the field");
            }
            if (*n < PromotionText::kRuleMin || *n > PromotionText::kRuleMax) {
                fuzz::broken("ruleInteger read a number outside the rules' range");
            }
        }
    }
    auto ids = PromotionText::newAppIds(values[5]);
    for (const std::string& id : ids) {
        if (id.size() > values[5].size()) {
            fuzz::broken("an id longer than its field");
        }
    }
}

engine::HttpResponse answer(const std::string& body) {
    engine::HttpResponse r;
    r.tag = "Get Response";
    r.responseCode = 200;
    r.body = body;
    return r;
}

// Where a touch lands on the middle of node, in design space.
engine::Vec2 centreOf(engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
}

void tapCentre(exitMenu& menu, engine::Node* node) {
    if (!node || !node->getParent()) {
        return;
    }
    engine::Vec2 at = centreOf(node);
    engine::Touch touch(0, at, at);
    menu.onTouchBegan(&touch, nullptr);
}

void tapCentre(mainAd& panel, engine::Node* node) {
    if (!node || !node->getParent()) {
        return;
    }
    engine::Vec2 at = centreOf(node);
    engine::Touch touch(0, at, at);
    panel.onTouchBegan(&touch);
}

// The main menu's panel with both texts stored and every picture there (or, for half the
// inputs, none): thumbnails cycle, every button is touched, the exit panel is opened and
// its tiles touched.
void advertisementPanel(engine::Layer* layer, const std::string& exitList, const std::string& rules,
                        bool pictures) {
    SettingsStore& store = SettingsStore::getInstance();
    store.setStringForKey("rulesMetaResponce", rules);
    store.setStringForKey("rulesExitMetaResponce", exitList);
    for (const char* key :
         {"downloadAdImageComplete", "downloadThumbImageComplete", "downloadExitImageComplete"}) {
        store.setBoolForKey(key, true);
    }
    for (const char* key : {"adImagePath", "newImagePath", "exitImagePath"}) {
        store.setStringForKey(key, pictures ? "black.png" : "NULL");
    }
    auto made = mainAd::createmainAd(nullptr, layer);
    if (!made) {
        fuzz::broken("the advertisement panel was not made");
    }
    mainAd* panel = layer->addChild(std::move(made));
    engine::HttpResponse ok = answer("");
    panel->onHttpRequestCompleted(nullptr, &ok);
    panel->onExitListAnswered(nullptr, &ok);
    fuzz::play(1.4);
    for (engine::Node* node :
         {static_cast<engine::Node*>(panel->thumbNode), panel->privacyButton, panel->privacyLink,
          panel->privacyOk, static_cast<engine::Node*>(panel->adNode)}) {
        tapCentre(*panel, node);
        fuzz::play(0.7);
    }
    panel->onKeyReleased(engine::KeyCode::Back);
    fuzz::play(0.7);
    for (engine::Sprite* tile : panel->exitPanel.exitAd) {
        tapCentre(*panel, tile);
        fuzz::play(0.7);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    // Nothing leaves the machine: no base address for relative paths, and every other
    // host behind a proxy that refuses at once.
    setenv("http_proxy", "http://127.0.0.1:9", 1);
    setenv("https_proxy", "http://127.0.0.1:9", 1);
    engine::HttpClient::getInstance().setBaseUrl("");
    engine::CurlMulti::getInstance().setWaitForTransfers(true);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSource(fuzz::openCached);
    files.setWritablePath(fuzz::scratchDir());
    files.setDefaultResourceRootPath(DAWN_ASSET_DIR);
    files.clearSearchPaths();
    for (const char* folder : {"Armatures", "misc", "scenes", "sounds"}) {
        files.addSearchPath(folder);
    }
    // Each input writes a dozen values: on disk, that would be most of the run.
    SettingsStore::getInstance().openInMemory();
    engine::JavaBridge::setSender([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t nul = input.find('\0');
    std::string exitList = input.substr(0, nul);
    std::string rules = nul == std::string::npos ? input : input.substr(nul + 1);
    readers(exitList, rules);

    engine::Layer* layer = fuzz::freshScene();
    SettingsStore& store = SettingsStore::getInstance();
    Promotion::shared().reset();
    Promotion* promotion = Promotion::instance();
    engine::HttpResponse exitAnswer = answer(exitList);
    engine::HttpResponse rulesAnswer = answer(rules);
    promotion->onHttpRequestCompleted(nullptr, &exitAnswer);
    promotion->onHttpRequestCompleted2(nullptr, &rulesAnswer);
    fuzz::frames(2);

    // The exit dialog reads the stored list back; half the inputs also show a picture.
    store.setBoolForKey("downloadExitImageComplete", true);
    store.setStringForKey("exitImagePath", size % 2 ? "NULL" : "black.png");
    auto menu = exitMenu::create(nullptr, layer);
    if (!menu) {
        fuzz::broken("the exit dialog was not made");
    }
    exitMenu* dialog = layer->addChild(std::move(menu));
    dialog->onHttpRequestCompleted(nullptr, &exitAnswer);
    dialog->onKeyReleased(engine::KeyCode::Back, nullptr);
    fuzz::frames(1);
    for (engine::Sprite* tile : dialog->panel.exitAd) {
        tapCentre(*dialog, tile);
    }
    fuzz::frames(2);
    dialog->removeFromParent();
    advertisementPanel(layer, exitList, rules, size % 2 == 0);
    Promotion::shared().reset();
    return 0;
}
