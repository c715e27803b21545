/*
 * Fades an overlay one step per move until it is close enough to its goal, then snaps it to the
 * exact end value and reports it finished.
 */
#include "game/scenes/Rubbing.h"

#include "game/base/Music.h"

#include <algorithm>

bool Rubbing::Contact::cameOnto(const engine::Node* overlay) {
    if (std::find(m_now.begin(), m_now.end(), overlay) == m_now.end()) {
        m_now.push_back(overlay);
    }
    return std::find(m_last.begin(), m_last.end(), overlay) == m_last.end();
}

bool Rubbing::rub(engine::Node* overlay, int& counter, Music& music, Contact& contact) const {
    const int opacity = overlay->getOpacity();
    const bool wipe = m_goal == Goal::Wipe;
    if (wipe ? opacity <= kWiped : opacity >= kApplied) {
        const bool arrived = contact.cameOnto(overlay);
        if (m_onFinish == OnFinish::StopEffects && arrived) {
            music.stopAllEffect();
        }
        overlay->setOpacity(wipe ? 0 : 255);
        return true;
    }
    // With m_every at 10 the sound plays at counts 10, 20 and so on; m_every must not be 0.
    if (++counter % m_every == 0) {
        music.playEffect(m_sound, false);
    }
    // The cast cannot wrap, since a wipe gets here only above 20 and an applying rub only below
    // 240.
    overlay->setOpacity(static_cast<std::uint8_t>(opacity + (wipe ? -1 : 1)));
    return false;
}
