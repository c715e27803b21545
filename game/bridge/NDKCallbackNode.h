#pragma once

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/core/WeakNode.h"

#include <functional>
#include <string>

// What a registered callback runs: the target and the message's parameters (null when
// the message had none).
using SEL_CallFuncND = std::function<void(engine::Node* target, const engine::Value* params)>;

// Turns a member function of a node class into a selector that runs on its target; a
// target of another class gets nothing.
template <class T> SEL_CallFuncND makeSelector(void (T::*member)(engine::Node*, const engine::Value*)) {
    return [member](engine::Node* target, const engine::Value* params) {
        if (T* self = dynamic_cast<T*>(target)) {
            (self->*member)(target, params);
        }
    };
}

// One registered callback of the bridge. The target is not owned: once it is gone, messages
// for it are dropped.
class NDKCallbackNode {
public:
    NDKCallbackNode(SEL_CallFuncND selector, std::string name, std::string group, engine::Node* target)
        : m_selector(std::move(selector)), m_name(std::move(name)), m_group(std::move(group)),
          m_target(target) {}

    const SEL_CallFuncND& getSelector() const { return m_selector; }
    const std::string& getName() const { return m_name; }
    const std::string& getGroup() const { return m_group; }
    engine::Node* getTarget() const { return m_target.get(); }
    const engine::WeakNode<>& getTargetHandle() const { return m_target; }

private:
    SEL_CallFuncND m_selector;
    std::string m_name;
    std::string m_group;
    engine::WeakNode<> m_target;
};
