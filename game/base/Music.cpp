/*
 * Keeps two switches, for music and for effects, copied from the settings store at construction,
 * and passes playback requests on to the shared AudioEngine. The music switch works in two ways:
 * it decides whether a track is started or stopped, and it sets the engine's volume to 1 or 0.
 * Looping effects are remembered by id, so a screen can end its own and leave other sounds alone.
 */
#include "game/base/Music.h"

#include "engine/core/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"

using engine::AudioEngine;

Music::Music() : store(engine::SettingsStore::getInstance()) {
    soundOn = store.getBoolForKey("soundState");
    effectOn = store.getBoolForKey("effectState");
    AudioEngine::getInstance().setBackgroundMusicVolume(soundOn ? 1.0 : 0.0);
}

void Music::playbackGroundMusic(const std::string& file) {
    if (soundOn) {
        AudioEngine::getInstance().playBackgroundMusic(file, true);
    }
}

void Music::stopbackGroundMusic() {
    if (soundOn) {
        AudioEngine::getInstance().stopBackgroundMusic(false);
    }
}

void Music::setbackGroundMusicVolume(double volume) {
    AudioEngine::getInstance().setBackgroundMusicVolume(volume);
}

// Returns 0 when effects are off. The same value from the engine is taken as no running sound, so
// it is not recorded among the loops.
unsigned Music::playEffect(const std::string& file, bool loop) {
    if (!effectOn) {
        return 0;
    }
    unsigned id = AudioEngine::getInstance().playEffect(file, loop, 1.0, 0.0, 1.0);
    if (loop && id != 0) {
        ownLoops.push_back(id);
    }
    return id;
}

void Music::stopEffect(unsigned id) {
    AudioEngine::getInstance().stopEffect(id);
    std::erase(ownLoops, id);
}

void Music::stopAllEffect() {
    AudioEngine::getInstance().stopAllEffects();
    ownLoops.clear();
}

void Music::stopOwnLoops() {
    for (unsigned id : ownLoops) {
        AudioEngine::getInstance().stopEffect(id);
    }
    ownLoops.clear();
}

void Music::resumebackGroundMusic(const std::string& file) {
    AudioEngine& audio = AudioEngine::getInstance();
    // A track already playing is kept whatever its file is, so it does not start again from the
    // beginning.
    if (!audio.isBackgroundMusicPlaying()) {
        audio.playBackgroundMusic(file, true);
    }
}

void Music::toggleSound() {
    // The tap is ignored while the touch lock is closed; a store without the key counts as open.
    if (!store.getBoolForKey("touchState", true)) {
        return;
    }
    const char* picture;
    // Store and member change together: the member serves this screen, the stored value the next
    // one built.
    if (soundOn) {
        store.setBoolForKey("soundState", false);
        soundOn = false;
        setbackGroundMusicVolume(0.0);
        picture = "soundOff.png";
    } else {
        store.setBoolForKey("soundState", true);
        soundOn = true;
        setbackGroundMusicVolume(1.0);
        picture = "soundOn.png";
    }
    if (soundButton) {
        soundButton->setNormalImage(engine::Sprite::create(picture));
        soundButton->setSelectedImage(engine::Sprite::create(picture));
    }
}

void Music::menuSoundCallback(engine::Node* sender) {
    if (sender && sender == soundButton) {
        toggleSound();
    }
}

void Music::addSoundButton(engine::Vec2 position, engine::Node* layer) {
    const char* picture = soundOn ? "soundOn.png" : "soundOff.png";
    auto item = engine::MenuItemImage::create(picture, picture,
                                              [this](engine::Node* sender) { menuSoundCallback(sender); });
    item->setPosition(position);
    auto menu = engine::Menu::create();
    // The menu takes ownership of the item, and the layer that of the menu; the members only point
    // at them.
    soundButton = menu->addItem(std::move(item));
    menu->setPosition(0, 0);
    soundButtonMenu = layer->addChild(std::move(menu), 2);
}
