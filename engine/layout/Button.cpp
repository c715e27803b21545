/*
 * A sprite that turns one finger at a time into press, move, release and cancel reports and shows
 * a matching picture. The touch callbacks update the held touch id and whether it is inside, then
 * refresh() picks the picture from these and the enabled flag, and report() calls the handler
 * last. The listener is registered from onEnter to onExit.
 */
#include "engine/layout/Button.h"

#include "engine/core/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/services/Texture.h"
#include "engine/services/TextureCache.h"

namespace engine {

Button::Button() = default;
Button::~Button() = default;

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto b = std::make_unique<Button>();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    TextureCache& cache = TextureCache::getInstance();
    m_normalName = normal;
    m_normal = normal.empty() ? nullptr : cache.addImage(normal);
    m_pressed = pressed.empty() ? nullptr : cache.addImage(pressed);
    m_disabled = disabled.empty() ? nullptr : cache.addImage(disabled);
    // Set directly first so that the button takes the new normal picture's size; refresh() alone
    // would put the old size back.
    setTexture(m_normal);
    refresh();
}

void Button::setNormalPicture(const std::string& picture) {
    m_normalName = picture;
    m_normal = TextureCache::getInstance().addImage(picture);
    refresh();
}

// A touch already held is still followed after disabling, and its end is still reported.
void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    refresh();
}

void Button::refresh() {
    std::shared_ptr<Texture> shown = m_normal;
    // Without a disabled or pressed picture the normal one stays.
    if (!m_enabled && m_disabled) {
        shown = m_disabled;
    } else if (m_enabled && isPressed() && m_inside && m_pressed) {
        shown = m_pressed;
    }
    if (shown.get() != getTexture()) {
        // The pictures may differ in size; the button keeps its own.
        Size keep = getContentSize();
        setTexture(shown);
        setContentSize(keep);
    }
}

bool Button::contains(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    Size s = getContentSize();
    // Edges count as inside: at width 100, x = 100 hits and 100.5 misses.
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool Button::isShownOnStage() const {
    return isShown() && isRunning();
}

void Button::report(Event event) {
    if (m_handler) {
        // The handler may replace itself or remove the button; a copy keeps the call whole.
        Handler handler = m_handler;
        handler(this, event);
    }
}

void Button::onEnter() {
    Sprite::onEnter();
    if (m_listener) {
        return;
    }
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, engine::Event*) {
        // Refusing a touch leaves it to the listeners behind; a second finger is refused while one
        // is held.
        if (isPressed() || !m_enabled || !isShownOnStage() || !contains(touch->getLocation())) {
            return false;
        }
        m_touchId = touch->getId();
        m_inside = true;
        refresh();
        report(Event::Press);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, engine::Event*) {
        if (touch->getId() != m_touchId) {
            return;
        }
        m_inside = contains(touch->getLocation());
        refresh();
        report(Event::Move);
    };
    auto finish = [this](Touch* touch, bool cancelled) {
        if (touch->getId() != m_touchId) {
            return;
        }
        bool inside = contains(touch->getLocation());
        // Cleared before the report, so the handler finds the button already let go; the hit test
        // is therefore kept in a local.
        m_touchId = -1;
        m_inside = false;
        refresh();
        // A finger lifted outside the button counts as a cancel.
        report(!cancelled && inside ? Event::Release : Event::Cancel);
    };
    listener->onTouchEnded = [finish](Touch* touch, engine::Event*) { finish(touch, false); };
    listener->onTouchCancelled = [finish](Touch* touch, engine::Event*) { finish(touch, true); };
    m_listener = Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(listener), this);
}

void Button::onExit() {
    if (m_listener) {
        Director::getInstance().getEventDispatcher().removeEventListener(m_listener);
        // Forgetting the pointer lets the next onEnter register a new listener.
        m_listener = nullptr;
    }
    // A touch held while leaving the stage is dropped without a report.
    m_touchId = -1;
    m_inside = false;
    refresh();
    Sprite::onExit();
}

} // namespace engine
