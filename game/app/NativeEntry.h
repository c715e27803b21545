#pragma once

#include "game/app/AppDelegate.h"

#include "engine/platform/AppEntry.h"

// The native entry the platform calls when it starts the game: creates the application
// delegate, which then lives for the rest of the process.
AppDelegate& dawnmeadowMain();
