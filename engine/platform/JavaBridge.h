#pragma once

#include <functional>
#include <string>

namespace engine {

// The text channel to the app's Java side. The platform sets the sender (the JNI call on
// a phone, the stand-in on the desktop); the game sets the receiver for what comes back.
// The receiver may be called on any thread.
class JavaBridge {
public:
    using Handler = std::function<void(const std::string& json)>;

    static void setSender(Handler sender);
    static void setReceiver(Handler receiver);
    // False when no sender is set, so the message went nowhere.
    static bool send(const std::string& json);
    static void receive(const std::string& json);
};

} // namespace engine
