// The native main that SDL's Android activity calls on its own thread once the libraries are
// loaded: the debug lines to SDL's log (the system's), assets from the APK (the root of
// SDL's asset paths), the writable folder in the app's internal storage with the settings
// store in it, then the application the start-up entry made (or makes) on the whole screen.
// The address of the maker's web server comes from the build (DAWN_PROMO_SERVER).
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/AppEntry.h"
#include "engine/platform/NativeMain.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <SDL.h>
#include <SDL_main.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>

extern "C" __attribute__((visibility("default"))) int SDL_main(int, char*[]) {
    using namespace engine;
    Log::setQuiet(true);
    Log::setSink([](const std::string& text) { SDL_Log("%s", text.c_str()); });
    // The activity made again in the same process starts the game again from its start.
    Director::getInstance().reset();
    FileUtils& files = FileUtils::getInstance();
    files.clearSearchPaths();
    files.setDefaultResourceRootPath("");
    const std::string data = FileUtils::defaultWritablePath();
    std::error_code ec;
    if (!data.empty()) {
        std::filesystem::create_directories(data, ec);
    }
    if (data.empty() || ec) {
        Log::print("main: no writable folder \"%s\": %s", data.c_str(),
                   ec ? ec.message().c_str() : SDL_GetError());
        return 1;
    }
    files.setWritablePath(data);
    // Without a store (a full disk) the game plays on with its values in memory; the store
    // has said so.
    SettingsStore::getInstance().open(data);
    NativeMain::Options options;
    options.platform.fullScreen = true;
    // Each start plays differently, as the desktop window does unless it is seeded.
    const long seed = long(std::time(nullptr));
    srand48(seed);
    Random::seed(std::uint64_t(seed));
    // The maker's web server is the build's to name; without one, promotion requests fail
    // at once, as offline.
    HttpClient::getInstance().setBaseUrl(DAWN_PROMO_SERVER);
    int status = NativeMain::run(startApplication(), options);
    if (!SettingsStore::getInstance().close().empty()) {
        status = status == 0 ? 1 : status;
    }
    return status;
}
