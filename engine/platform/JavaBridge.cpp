/*
 * Passes JSON text between the game and the Java side through two replaceable handlers guarded by
 * one mutex.
 */
#include "engine/platform/JavaBridge.h"

#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
JavaBridge::Handler g_sender;
JavaBridge::Handler g_receiver;
} // namespace

void JavaBridge::setSender(Handler sender) {
    std::lock_guard lock(g_mutex);
    g_sender = std::move(sender);
}

void JavaBridge::setReceiver(Handler receiver) {
    std::lock_guard lock(g_mutex);
    g_receiver = std::move(receiver);
}

bool JavaBridge::send(const std::string& json) {
    Handler sender;
    {
        // Only the copy is made under the lock; the call comes after, so a handler may set
        // handlers or send again without deadlock.
        std::lock_guard lock(g_mutex);
        sender = g_sender;
    }
    if (!sender) {
        return false;
    }
    sender(json);
    return true;
}

void JavaBridge::receive(const std::string& json) {
    Handler receiver;
    {
        std::lock_guard lock(g_mutex);
        receiver = g_receiver;
    }
    // With no receiver set, the message is dropped.
    if (receiver) {
        receiver(json);
    }
}

} // namespace engine
