#pragma once

namespace engine {

class Node;

// A timed change of a node. The manager steps it by each frame's dt; time left over when
// an action ends is handed on, so chained steps add up exactly.
class Action {
public:
    virtual ~Action() = default;

    virtual void startWithTarget(Node* target) { m_target = target; }
    // Advances by dt seconds; returns the part of dt not used once the action is done.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { m_target = nullptr; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Set when the action is stopped while it runs, so containers stop walking into
    // children whose target may be gone.
    bool isCancelled() const { return m_cancelled; }
    virtual void cancel() { m_cancelled = true; }

protected:
    Node* m_target = nullptr;

private:
    int m_tag = -1;
    bool m_cancelled = false;
};

} // namespace engine
