// The library's JNI exports. The app's own entry (startApplication) is defined by the
// game and linked in beside this glue.
#include "engine/platform/JavaBridge.h"
#include "engine/platform/android/JniBridge.h"

#include "engine/platform/AppEntry.h"

extern "C" {

// System.loadLibrary: runs on the loading Java thread, whose class loader knows the app's
// classes, so the bridge class is taken here if it is already loaded.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    engine::JniBridge::init(vm, env, nullptr);
    return JNI_VERSION_1_6;
}

// AndroidNDKHelper.nativeInit(): the start-up entry. The class it is called on is the bridge
// class, kept in case JNI_OnLoad could not find it.
JNIEXPORT void JNICALL Java_com_quenfy_Dawnmeadow_AndroidNDKHelper_nativeInit(JNIEnv* env, jclass cls) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) {
        engine::JniBridge::init(vm, env, cls);
    }
    engine::startApplication();
}

// AndroidNDKHelper.CPPNativeCallHandler(String json): the Java side's answers, on any thread.
JNIEXPORT void JNICALL Java_com_quenfy_Dawnmeadow_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jclass,
                                                                                        jstring json) {
    engine::JavaBridge::receive(engine::JniBridge::toUtf8(env, json));
}

} // extern "C"
