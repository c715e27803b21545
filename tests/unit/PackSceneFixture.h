#pragma once

#include "RoomSceneFixture.h"

// A mini-game scene of class T built in-process on the real asset pack (the room fixture's
// own folder holds only room cleaning's layouts and a quick panel), with the shared finger
// and log helpers.
template <class T> class PackSceneFixture : public RoomSceneFixture {
protected:
    T* start() { return RoomSceneFixture::start<T>(); }
};
