/*
 * Steps an overlay's opacity by one per call and snaps it to 0 or 255 once reachedEnd reports the
 * threshold met.
 */
#include "game/scenes/OpacityRub.h"

#include "game/base/Music.h"

bool OpacityRub::reachedEnd(const engine::Node* overlay, Rule rule) {
    int o = overlay->getOpacity();
    return rule == Rule::Wipe ? o <= kWiped : o >= kApplied;
}

bool OpacityRub::rub(engine::Node* overlay, Rule rule, const Sound& sound, int& counter) const {
    if (reachedEnd(overlay, rule)) {
        m_music->stopAllEffect();
        overlay->setOpacity(rule == Rule::Wipe ? 0 : 255);
        return true;
    }
    // With every at 5, counts 5 and 10 sound; every must not be zero.
    if (++counter % sound.every == 0) {
        m_music->playEffect(sound.file, false);
    }
    overlay->setOpacity(overlay->getOpacity() + (rule == Rule::Wipe ? -1 : 1));
    return false;
}
