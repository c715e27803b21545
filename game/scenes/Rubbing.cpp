#include "game/scenes/Rubbing.h"

Rubbing::Rubbing(Goal goal, int& counter, int cadence)
    : m_goal(goal), m_counter(&counter), m_cadence(cadence) {}

Rubbing::Result Rubbing::rub(engine::Node* overlay) {
    const int opacity = overlay->getOpacity();
    const bool wipe = m_goal == Goal::Wipe;
    if (wipe ? opacity <= kWiped : opacity >= kApplied) {
        overlay->setOpacity(wipe ? 0 : 255);
        return Result::Finished;
    }
    overlay->setOpacity(static_cast<std::uint8_t>(opacity + (wipe ? -1 : 1)));
    return ++*m_counter % m_cadence == 0 ? Result::SoundDue : Result::Rubbed;
}
