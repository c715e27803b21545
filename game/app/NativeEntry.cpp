#include "game/app/NativeEntry.h"

#include "game/bridge/CPPNativeCallHandler.h"
#include "game/screens/Policy.h"

#include "engine/services/Log.h"

AppDelegate& dawnmeadowMain() {
    engine::Log::print("main: starting the game");
    installNativeCallHandler();
    // Never freed: the delegate outlives every screen, up to the process's end.
    static AppDelegate* delegate = new AppDelegate([] { return Policy::scene(); });
    return *delegate;
}

engine::Application& engine::startApplication() {
    return dawnmeadowMain();
}
