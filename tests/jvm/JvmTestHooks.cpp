// Test hooks of the JVM test, built into the test copy of the JNI library only: they stand
// in for the screens and the engine's frame loop that a phone would run.
#include "game/base/loadBanner.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/android/JniBridge.h"
#include "engine/services/SettingsStore.h"

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using engine::JniBridge;
using engine::SettingsStore;

namespace {

loadBanner* g_banner = nullptr;
std::vector<std::string> g_calls;

std::string dump(const engine::Value& v) {
    json_t* j = NDKHelper::GetJsonFromObject(v);
    char* text = json_dumps(j, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string out = text ? text : "";
    std::free(text);
    json_decref(j);
    return out;
}

} // namespace

extern "C" {

// A fresh store in dataDir and a running scene with a banner layer that records what the
// "returnFromAD" callback gets.
JNIEXPORT void JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_setUp(JNIEnv* env, jclass, jstring dataDir) {
    std::string dir = JniBridge::toUtf8(env, dataDir);
    std::filesystem::remove_all(dir);
    SettingsStore::getInstance().open(dir);
    engine::Director& d = engine::Director::getInstance();
    d.reset();
    d.setAnimationInterval(1.0 / 30);
    auto scene = engine::Scene::create();
    g_banner = scene->addChild(std::make_unique<loadBanner>());
    NDKHelper::AddSelector(
        "AdSelectors", "returnFromAD",
        [](engine::Node*, const engine::Value* params) {
            g_calls.push_back("returnFromAD:" + (params ? dump(*params) : std::string("none")));
        },
        g_banner);
    d.runWithScene(std::move(scene));
}

JNIEXPORT void JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_sendHideAd(JNIEnv*, jclass) {
    SendMessageWithParams("hideAd", nullptr);
}

// The banner request of a screen: sends "loadAdMobBanner" and registers "returnFromBanner".
JNIEXPORT void JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_requestBanner(JNIEnv*, jclass) {
    g_banner->loadBannerAd(g_banner);
}

JNIEXPORT void JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_sendFromNativeThread(JNIEnv* env, jclass,
                                                                                 jstring json) {
    std::string text = JniBridge::toUtf8(env, json);
    std::thread([text] { engine::JavaBridge::send(text); }).join();
}

JNIEXPORT void JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_frames(JNIEnv*, jclass, jint count) {
    for (jint i = 0; i < count; ++i) {
        engine::Director::getInstance().mainLoop(1.0 / 30);
    }
}

JNIEXPORT jint JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_storedInt(JNIEnv* env, jclass, jstring key) {
    return SettingsStore::getInstance().getIntegerForKey(JniBridge::toUtf8(env, key));
}

JNIEXPORT jboolean JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_storedBool(JNIEnv* env, jclass, jstring key) {
    return SettingsStore::getInstance().getBoolForKey(JniBridge::toUtf8(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_quenfy_Dawnmeadow_TestHooks_callbacks(JNIEnv* env, jclass) {
    std::string all;
    for (const auto& call : g_calls) {
        all += (all.empty() ? "" : "\n") + call;
    }
    return JniBridge::toJava(env, all);
}

} // extern "C"
