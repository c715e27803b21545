#pragma once

#include <jni.h>

#include <string>

namespace engine {

// The JNI half of the Java channel: keeps the VM and the app's bridge class, and sends
// text to the class's static "RecieveCppMessage" from any thread.
class JniBridge {
public:
    static constexpr const char* kClassName = "com/quenfy/Dawnmeadow/AndroidNDKHelper";

    // Keeps the VM and the bridge class and makes send() the sender of JavaBridge. Called
    // on a Java thread (JNI_OnLoad, the init call), where the app's class loader is in
    // reach: a native thread's FindClass only sees the system classes. A null bridgeClass
    // is looked up by name; the first class found is kept for good.
    static void init(JavaVM* vm, JNIEnv* env, jclass bridgeClass);

    // One message to the Java side, on any thread; a thread that is not attached to the VM
    // is attached and detached again when it ends. With no VM, no class or no method the
    // message is dropped with a log line.
    static void send(const std::string& text);

    // Java strings and UTF-8 text, both ways; toUtf8 gives the empty string for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    static jstring toJava(JNIEnv* env, const std::string& text);
};

} // namespace engine
