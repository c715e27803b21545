/*
 * Implements a button as a node with up to three sprite children, of which refresh shows one at a
 * time. The image setters go through replace to swap a child, and the state setters change a flag;
 * both then call refresh, which picks the picture from the flags. The parent owns the sprites, and
 * the members only point at them.
 */
#include "engine/core/MenuItemImage.h"

namespace engine {

MenuItemImage::MenuItemImage() {
    setAnchorPoint({0.5, 0.5});
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     Callback callback) {
    return create(normal, selected, {}, std::move(callback));
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Callback callback) {
    auto item = std::make_unique<MenuItemImage>();
    item->setNormalImage(Sprite::create(normal));
    if (!selected.empty()) {
        item->setSelectedImage(Sprite::create(selected));
    }
    if (!disabled.empty()) {
        item->setDisabledImage(Sprite::create(disabled));
    }
    item->m_callback = std::move(callback);
    return item;
}

// The slot is a reference to one of the picture members, so the member itself is cleared or
// repointed. The old picture is removed with cleanup.
void MenuItemImage::replace(Sprite*& slot, std::unique_ptr<Sprite> image) {
    if (slot) {
        removeChild(slot);
        slot = nullptr;
    }
    if (image) {
        // With its anchor at the corner and its position at zero, the picture's corner lies on the
        // item's origin.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        slot = addChild(std::move(image));
    }
}

void MenuItemImage::setNormalImage(std::unique_ptr<Sprite> image) {
    replace(m_normal, std::move(image));
    if (m_normal) {
        // The normal picture alone sets the item's size, and with it the area a touch can hit. A
        // null image keeps the former size.
        setContentSize(m_normal->getContentSize());
    }
    refresh();
}

void MenuItemImage::setSelectedImage(std::unique_ptr<Sprite> image) {
    replace(m_selected, std::move(image));
    refresh();
}

void MenuItemImage::setDisabledImage(std::unique_ptr<Sprite> image) {
    replace(m_disabled, std::move(image));
    refresh();
}

void MenuItemImage::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // Clearing the press here keeps a disabled item without a disabled picture from showing
        // the selected one in refresh.
        m_isSelected = false;
    }
    refresh();
}

void MenuItemImage::selected() {
    if (m_enabled) {
        m_isSelected = true;
        refresh();
    }
}

void MenuItemImage::unselected() {
    m_isSelected = false;
    refresh();
}

void MenuItemImage::activate() {
    if (m_enabled && m_callback) {
        // The callback may replace this item's pictures or remove it; keep a copy.
        Callback cb = m_callback;
        cb(this);
    }
}

void MenuItemImage::refresh() {
    Sprite* shown = m_normal;
    if (!m_enabled && m_disabled) {
        shown = m_disabled;
    } else if (m_isSelected && m_selected) {
        shown = m_selected;
    }
    for (Sprite* s : {m_normal, m_selected, m_disabled}) {
        if (s) {
            s->setVisible(s == shown);
        }
    }
}

} // namespace engine
