#pragma once

#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class SettingsStore;
} // namespace engine

// The sound part every screen carries: the music and effect switches read from the store
// when the screen is built, and the round button that mutes and unmutes the music.
class Music {
public:
    Music();
    virtual ~Music() = default;

    void playbackGroundMusic(const std::string& file);
    void stopbackGroundMusic();
    void setbackGroundMusicVolume(double volume);
    unsigned playEffect(const std::string& file, bool loop);
    void stopEffect(unsigned id);
    void stopAllEffect();
    // Stops the looping effects this screen started and has not stopped, so that none of them
    // outlives the screen.
    void stopOwnLoops();
    // Starts the file as looping background music unless a track is playing, whatever the
    // switch: the volume already says whether it is heard, so the sound button still works.
    void resumebackGroundMusic(const std::string& file);
    void toggleSound();
    void menuSoundCallback(engine::Node* sender);
    void addSoundButton(engine::Vec2 position, engine::Node* layer);
    void addSoundButton(double x, double y, engine::Node* layer) {
        addSoundButton(engine::Vec2{x, y}, layer);
    }

    bool soundOn = false;
    bool effectOn = false;
    engine::MenuItemImage* soundButton = nullptr;
    engine::Menu* soundButtonMenu = nullptr;
    engine::SettingsStore& store;

private:
    std::vector<unsigned> ownLoops;
};
