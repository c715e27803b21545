#pragma once

#include "runner/ScriptCommand.h"

#include <vector>

namespace runner {

// A parsed automation script: its commands in the order they run.
class Script {
public:
    void add(ScriptCommand command) { m_commands.push_back(std::move(command)); }
    const std::vector<ScriptCommand>& commands() const { return m_commands; }
    std::size_t size() const { return m_commands.size(); }
    bool empty() const { return m_commands.empty(); }

private:
    std::vector<ScriptCommand> m_commands;
};

} // namespace runner
