/*
 * Prepares the file search for tests that run the room-cleaning scene, then starts that scene on
 * request. The base fixture is set up first because its temporary folder holds the sound files
 * made here, and the search paths have to be in place before startRoom loads anything.
 */
#pragma once

#include "MiniGameFixture.h"

#include "game/scenes/GamePlayScenceRoomCleaning.h"

#include "engine/services/FileUtils.h"

#include <filesystem>
#include <string>

// The room-cleaning scene built in-process on small fixture layouts (tests/fixtures/
// roomcleaning, found before the asset pack), with the scene's sounds.
class RoomSceneFixture : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(DAWN_SOURCE_DIR "/tests/fixtures/roomcleaning");
        files.clearSearchPaths();
        const std::string pack = DAWN_BINARY_DIR "/assets/";
        // The empty name adds the pack's root itself; the others let a file be found by its name
        // without the folder.
        for (const char* folder : {"", "Armatures", "misc", "scenes", "sounds"}) {
            files.addSearchPath(pack + folder);
        }
        // Every sound the scene names exists, so each one is on the event log.
        std::filesystem::path sounds = dir / "pack";
        // One real sound is copied under each name, since the tests look at which file was asked
        // for and not at what is heard. The names contain a folder, so it is created first, and
        // overwriting keeps copy_file from failing on a file that already exists.
        for (const char* name : kSounds) {
            std::filesystem::create_directories((sounds / name).parent_path());
            std::filesystem::copy_file(pack + "sounds/selection.mp3", sounds / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        files.addSearchPath(sounds.string());
    }

    GamePlayScenceRoomCleaning* startRoom() { return start<GamePlayScenceRoomCleaning>(); }
    GamePlayScenceRoomCleaning* room() const { return running<GamePlayScenceRoomCleaning>(); }

    // The names must match the scene's own spelling, extension included. A sound that is added to
    // the scene and checked in a test belongs here too.
    static constexpr const char* kSounds[] = {
        "sounds/cleaningsstart.mp3", "sounds/put-in-dustbin.mp3",     "sounds/put-in-dustbindrop.mp3",
        "sounds/dropexp1.mp3",       "sounds/dropexp2.mp3",           "sounds/dropexp3.m4a",
        "sounds/dustcleanstr.mp3",   "sounds/spider-cleaning.mp3",    "sounds/dustremove.mp3",
        "sounds/water-clean.mp3",    "sounds/pencils-arrangestr.mp3", "sounds/flowers-arrangingstr.mp3",
        "sounds/join-pieces.wav",    "sounds/cleaningat-last.m4a",    "sounds/tick-sound.mp3",
    };
};
