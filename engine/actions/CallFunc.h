/*
 * Calls a stored function once, when the action is reached; an empty function is skipped rather
 * than throwing.
 */
#pragma once

#include "engine/actions/InstantAction.h"

#include <functional>

namespace engine {

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}

protected:
    void execute() override {
        if (m_fn) {
            m_fn();
        }
    }

private:
    std::function<void()> m_fn;
};

} // namespace engine
