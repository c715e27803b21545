#pragma once

#include <functional>
#include <string>

namespace runner {

// What the game lends the script player: the receiver of `bridge` messages, which hands
// the text to the bridge's native entry as the Java side would.
class ScriptHooks {
public:
    using Bridge = std::function<void(const std::string& json)>;

    static void setBridge(Bridge bridge) { bridgeSlot() = std::move(bridge); }
    static const Bridge& getBridge() { return bridgeSlot(); }

private:
    static Bridge& bridgeSlot() {
        static Bridge bridge;
        return bridge;
    }
};

} // namespace runner
