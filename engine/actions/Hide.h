/*
 * Makes the target invisible the first time its progress reaches 1.
 */
#pragma once

#include "engine/actions/InstantAction.h"
#include "engine/core/Node.h"

namespace engine {

class Hide : public InstantAction {
protected:
    void execute() override { m_target->setVisible(false); }
};

} // namespace engine
