#pragma once

#include "engine/core/Node.h"

#include <memory>

namespace engine {

// A handle to a node that may go away first. get() gives null once the node has been
// cleaned up or destroyed, so late callbacks finish quietly.
template <class T = Node> class WeakNode {
public:
    WeakNode() = default;
    WeakNode(T* node) {
        if (node) {
            m_token = node->lifeToken();
        }
    }

    T* get() const {
        auto token = m_token.lock();
        return token && *token ? static_cast<T*>(*token) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    std::weak_ptr<Node*> m_token;
};

} // namespace engine
