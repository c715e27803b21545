#pragma once

#include "engine/platform/Application.h"

namespace engine {

// The app's native entry, which the app defines: it creates the application delegate
// (once) and returns it. The platform glue calls it when the app starts.
Application& startApplication();

} // namespace engine
