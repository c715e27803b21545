#pragma once

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A button of a Menu: shows its normal picture, the selected one while pressed, and the
// disabled one (if any) while disabled. Its callback gets the item as sender.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    MenuItemImage();
    static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                                 Callback callback);
    static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                                 const std::string& disabled, Callback callback);

    void setNormalImage(std::unique_ptr<Sprite> image);
    void setSelectedImage(std::unique_ptr<Sprite> image);
    void setDisabledImage(std::unique_ptr<Sprite> image);
    Sprite* getNormalImage() const { return m_normal; }
    Sprite* getSelectedImage() const { return m_selected; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_isSelected; }
    void selected();
    void unselected();
    void activate();

private:
    void replace(Sprite*& slot, std::unique_ptr<Sprite> image);
    void refresh();

    Sprite* m_normal = nullptr;
    Sprite* m_selected = nullptr;
    Sprite* m_disabled = nullptr;
    Callback m_callback;
    bool m_enabled = true;
    bool m_isSelected = false;
};

} // namespace engine
