/*
 * Turns touches into presses on a menu's image items. While the menu is entered, its listener
 * passes each touch to the handlers below: began picks an item, moved updates its highlight, and
 * ended or cancelled lets it go. m_pressed links these calls, and itemAt decides which item lies
 * under a point.
 */
#include "engine/core/Menu.h"

#include "engine/core/WeakNode.h"
#include "engine/input/TouchListener.h"

namespace engine {

MenuItemImage* Menu::addItem(std::unique_ptr<MenuItemImage> item) {
    return addChild(std::move(item));
}

void Menu::onEnter() {
    Layer::onEnter();
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
    listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    m_listener = Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(listener), this);
}

void Menu::onExit() {
    // By node, not by the kept pointer: "remove every listener" may already have freed
    // that one, and a new screen's listener may now live at its address.
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    m_listener = nullptr;
    // A press left over here would make touchBegan refuse new touches after the menu enters again.
    m_pressed = {};
    Layer::onExit();
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    // The items' bounding boxes are compared in the menu's own space, so the world point is
    // converted first.
    Vec2 local = convertToNodeSpace(world);
    // Front-most first: later children draw over earlier ones.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Vec2 world) {
    // While one item is held, a second touch is turned down, so at most one item is pressed at a
    // time.
    if (!m_enabled || !isShown() || m_pressed) {
        return false;
    }
    MenuItemImage* item = itemAt(world);
    if (!item) {
        return false;
    }
    m_pressed = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Vec2 world) {
    if (MenuItemImage* pressed = m_pressed.get()) {
        // Sliding off the item drops its highlight and sliding back restores it; a neighbour under
        // the finger is not picked up.
        if (itemAt(world) == pressed) {
            pressed->selected();
        } else {
            pressed->unselected();
        }
    }
}

void Menu::touchEnded(Vec2 world) {
    MenuItemImage* pressed = m_pressed.get();
    m_pressed = {};
    if (!pressed) {
        return;
    }
    pressed->unselected();
    // The item is looked up again, so lifting the finger elsewhere, or over an item hidden or
    // disabled meanwhile, activates nothing. activate comes last, after the press is cleared, so
    // its callback finds no item held.
    if (m_enabled && itemAt(world) == pressed) {
        pressed->activate();
    }
}

void Menu::touchCancelled() {
    if (MenuItemImage* pressed = m_pressed.get()) {
        pressed->unselected();
    }
    m_pressed = {};
}

} // namespace engine
