#pragma once

#include "engine/core/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture;
class TouchListener;

// A picture that reacts to a finger: it claims a touch that goes down inside its box while
// it is enabled and shown, shows its pressed picture while held, and tells its handler.
// A touch lifted outside the box is reported as Cancel, so Release always means a tap.
class Button : public Sprite {
public:
    enum class Event { Press, Move, Release, Cancel };
    using Handler = std::function<void(Button*, Event)>;

    Button();
    ~Button() override;
    // Empty pressed or disabled names fall back to the normal picture.
    static std::unique_ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                                          const std::string& disabled = {});

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // Replaces the normal picture only, keeping the button's size.
    void setNormalPicture(const std::string& picture);
    const std::string& getNormalPictureName() const { return m_normalName; }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isPressed() const { return m_touchId >= 0; }

    void onEnter() override;
    void onExit() override;

private:
    bool contains(Vec2 world) const;
    bool isShownOnStage() const;
    void refresh();
    void report(Event event);

    std::shared_ptr<Texture> m_normal, m_pressed, m_disabled;
    std::string m_normalName;
    Handler m_handler;
    TouchListener* m_listener = nullptr;
    bool m_enabled = true;
    bool m_inside = false;
    int m_touchId = -1;
};

} // namespace engine
