/*
 * Fades an overlay out or in by one opacity step per call, then snaps it to the exact end value.
 */
#include "game/scenes/Rubbing.h"

#include "game/base/Music.h"

bool Rubbing::rub(engine::Node* overlay, int& counter, Music& music) const {
    const int opacity = overlay->getOpacity();
    const bool wipe = m_goal == Goal::Wipe;
    if (wipe ? opacity <= kWiped : opacity >= kApplied) {
        if (m_onFinish == OnFinish::StopEffects) {
            music.stopAllEffect();
        }
        overlay->setOpacity(wipe ? 0 : 255);
        return true;
    }
    if (++counter % m_every == 0) {
        music.playEffect(m_sound, false);
    }
    // Opacity is above 20 or below 240 here, so the step cannot wrap.
    overlay->setOpacity(static_cast<std::uint8_t>(opacity + (wipe ? -1 : 1)));
    return false;
}
