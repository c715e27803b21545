#pragma once

#include "engine/core/Layer.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/WeakNode.h"

#include <memory>
#include <vector>

namespace engine {

class TouchListener;

// Holds buttons and handles their touches: a tap is a touch that goes down and up on
// the same enabled item. A disabled menu claims no touch.
class Menu : public Layer {
public:
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }

    MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    void onEnter() override;
    void onExit() override;

    // The enabled, visible item under a point in design space, or null.
    MenuItemImage* itemAt(Vec2 world) const;

private:
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();

    bool m_enabled = true;
    // Weak: a pressed item may be removed before the finger lifts.
    WeakNode<MenuItemImage> m_pressed;
    TouchListener* m_listener = nullptr;
};

} // namespace engine
