#pragma once

namespace engine {

class Node;

// Owned by the dispatcher once added. A listener bound to a node goes with the node and
// only hears events while the node is on stage.
class EventListener {
public:
    enum class Type { Touch, Keyboard, Acceleration, Contact };

    explicit EventListener(Type type) : m_type(type) {}
    virtual ~EventListener() = default;

    Type getType() const { return m_type; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Managed by the dispatcher.
    Node* getNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }
    void bind(Node* node, int fixedPriority) {
        m_node = node;
        m_fixedPriority = fixedPriority;
        m_registered = true;
    }
    void unregister() { m_registered = false; }

private:
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
};

} // namespace engine
