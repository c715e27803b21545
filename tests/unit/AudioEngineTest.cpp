/*
 * Checks the audio engine against a backend that records the calls it receives, then drives the
 * SDL mixer backend directly. The fixture builds a temporary resource folder with generated
 * sounds, points the shared file, log and event singletons at it and at its own lists, and puts
 * them back afterwards. Engine tests compare three traces of one action: the backend's calls, the
 * events and the log lines. Mixer tests choose an SDL driver through the environment before
 * constructing the mixer, since the driver decides whether it plays or stays silent.
 */
#include "engine/services/AudioEngine.h"
#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Op = RecordingAudioBackend::Op;

// A short 16-bit mono WAV, as our generated sounds are, whatever their names say.
std::string wavBytes() {
    const std::uint32_t rate = 22050, samples = 1000, dataSize = samples * 2;
    std::string out;
    // Appends the low bytes of v, lowest first, as WAV headers and samples need: put(22050, 4)
    // gives the bytes 22 56 00 00 in hexadecimal.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xff);
        }
    };
    out += "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 bytes of "WAVE", 24 of the fmt chunk
    // and 8 of the data header make 36, so 2000 bytes of samples give 2036.
    put(36 + dataSize, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    // Bytes per second: one mono sample takes 2 bytes, so 22050 samples need 44100. The block size
    // and bits per sample that follow must agree with this.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataSize, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A square wave with a period of 64 samples. The cast turns -3000 into 62536, its 16-bit
        // two's complement form, before the bytes are split.
        put(static_cast<std::uint16_t>(i % 64 < 32 ? 3000 : -3000), 2);
    }
    return out;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/audio-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directory(dir + "/sounds");
        // WAV content under an .mp3 name is intended: the mixer test relies on the two
        // disagreeing.
        write("sounds/selection.mp3", wavBytes());
        write("sounds/bg.mp3", wavBytes());
        write("sounds/broken.wav", "this is not a sound at all, only text");
        FileUtils& files = FileUtils::getInstance();
        oldRoot = files.getDefaultResourceRootPath();
        files.setDefaultResourceRootPath(dir);
        files.addSearchPath("sounds");

        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer must be taken before the move, which leaves the local unique_ptr empty.
        // It may be used only while the engine still holds this backend.
        recording = backend.get();
        AudioEngine::getInstance().setBackend(std::move(backend));
        Log::setQuiet(true);
        // The sink captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Log::setSink([this](const std::string& line) { logs.push_back(line); });
        EventLog::getInstance().clear();
        EventLog::getInstance().setKeep(true);
    }
    void TearDown() override {
        // From here on `recording` must not be used, as the engine no longer keeps that backend.
        AudioEngine::getInstance().setBackend(nullptr);
        FileUtils::getInstance().clearSearchPaths();
        FileUtils::getInstance().setDefaultResourceRootPath(oldRoot);
        Log::setSink(nullptr);
        Log::setQuiet(false);
        EventLog::getInstance().setKeep(false);
        EventLog::getInstance().clear();
        fs::remove_all(dir);
    }

    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before the method returns.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    // Each event as "ev k=v k=v".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : EventLog::getInstance().entries()) {
            std::string line = e.ev;
            for (const auto& f : e.fields) {
                line += " " + f.key + "=" + EventLog::toText(f.value);
            }
            out.push_back(line);
        }
        return out;
    }

    AudioEngine& audio = AudioEngine::getInstance();
    RecordingAudioBackend* recording = nullptr;
    std::string dir;
    std::string oldRoot;
    std::vector<std::string> logs;
};

// The backend must receive the full path found on disk, while the event keeps the name the caller
// gave: "bg.mp3" is found through the search folder but logged unchanged.
TEST_F(AudioEngineTest, EffectsGetIdsAndCanBeStopped) {
    EXPECT_EQ(audio.playEffect("sounds/selection.mp3"), 1u);
    EXPECT_EQ(audio.playEffect("bg.mp3", true, 1.0, -0.5, 0.25), 2u); // found in the search folder
    audio.stopEffect(1);
    audio.stopAllEffects();

    const auto& calls = recording->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, Op::PlayEffect);
    EXPECT_EQ(calls[0].path, dir + "/sounds/selection.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[1].path, dir + "/sounds/bg.mp3");
    EXPECT_TRUE(calls[1].loop);
    // Exact comparison works here because -0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(calls[1].pan, -0.5);
    EXPECT_EQ(calls[1].gain, 0.25);
    EXPECT_EQ(calls[2].op, Op::StopEffect);
    EXPECT_EQ(calls[2].id, 1u);
    EXPECT_EQ(calls[3].op, Op::StopAllEffects);

    EXPECT_EQ(events(), (std::vector<std::string>{"effect file=sounds/selection.mp3 loop=false id=1",
                                                  "effect file=bg.mp3 loop=true id=2", "effect-stop id=1",
                                                  "effects-stop"}));
    EXPECT_TRUE(logs.empty());
}

// Id 0 stands for "nothing started". A missing file leaves one log line naming it, but neither a
// backend call nor an event.
TEST_F(AudioEngineTest, MissingFilesAreLoggedAndPlayNothing) {
    EXPECT_EQ(audio.playEffect("sounds/nothere.mp3"), 0u);
    audio.playBackgroundMusic("nomusic.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("sounds/nothere.mp3"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("nomusic.mp3"), std::string::npos) << logs[1];
    EXPECT_TRUE(recording->calls().empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(AudioEngineTest, MusicKeepsRunningSilentlyAtVolumeZero) {
    audio.playBackgroundMusic("sounds/bg.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0);
    // Values above 1 are cut to 1, and the backend and the event get the cut value, not 1.5.
    audio.setBackgroundMusicVolume(1.5);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    const auto& calls = recording->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, Op::PlayMusic);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].volume, 0.0);
    EXPECT_EQ(calls[2].volume, 1.0);
    EXPECT_EQ(calls[3].op, Op::StopMusic);
    EXPECT_FALSE(calls[3].releaseData);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"music file=sounds/bg.mp3 loop=true", "music-volume value=0",
                                        "music-volume value=1", "music-stop"}));
}

// Must be declared before the mixer: the variable is then set when the mixer is constructed, and
// is unset only after the mixer is gone, as locals are destroyed in reverse order.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioEngineTest, MixerTakesTheTypeFromTheContent) {
    ScopedAudioDriver driver("dummy");
    SdlMixerAudioBackend mixer;
    if (mixer.isSilent()) {
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    unsigned first = mixer.playEffect(dir + "/sounds/selection.mp3", true, 1.0, 0.5, 0.5);
    EXPECT_GT(first, 0u);
    EXPECT_GT(mixer.playEffect(dir + "/sounds/selection.mp3", false, 2.0, 0.0, 1.0), first);
    EXPECT_TRUE(mixer.playMusic(dir + "/sounds/bg.mp3", true));
    mixer.setMusicVolume(0.0);
    mixer.stopEffect(first);
    mixer.stopAllEffects();
    mixer.stopMusic(true);
    // The streamed logs.front() is evaluated only when the check fails, so an empty list is not
    // read.
    EXPECT_TRUE(logs.empty()) << logs.front();

    // Plain text in a .wav file fails by content. The effect gives 0, the music gives false, and
    // each failure adds one log line.
    EXPECT_EQ(mixer.playEffect(dir + "/sounds/broken.wav", false, 1.0, 0.0, 1.0), 0u);
    EXPECT_FALSE(mixer.playMusic(dir + "/sounds/broken.wav", true));
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(AudioEngineTest, MixerWithoutADeviceStaysSilentButHandsOutIds) {
    ScopedAudioDriver driver("no-such-driver");
    SdlMixerAudioBackend mixer;
    EXPECT_TRUE(mixer.isSilent());
    // Construction reports the missing device once. The count is still 1 at the end, so playing
    // and stopping in silence add no lines.
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(mixer.playEffect(dir + "/sounds/selection.mp3", false, 1.0, 0.0, 1.0), 1u);
    EXPECT_EQ(mixer.playEffect(dir + "/sounds/selection.mp3", false, 1.0, 0.0, 1.0), 2u);
    EXPECT_TRUE(mixer.playMusic(dir + "/sounds/bg.mp3", true));
    mixer.stopEffect(1);
    mixer.stopAllEffects();
    mixer.stopMusic(false);
    EXPECT_EQ(logs.size(), 1u);
}

// The sound library's complaints on a machine without a sound card are the log's lines;
// standard error stays the runner's own. (With a card there is nothing to complain of.)
TEST_F(AudioEngineTest, TheSoundLibrarysComplaintsGoToTheLogNotStandardError) {
    ScopedAudioDriver driver("alsa");
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    std::fflush(stderr);
    // Keeps the real standard error under another descriptor so that it can be put back after the
    // capture.
    int saved = ::dup(2);
    ::dup2(::fileno(captured), 2);
    bool silent = false;
    {
        // The inner scope makes the mixer's destructor run while descriptor 2 still leads to the
        // temporary file, so output from shutting down is captured too.
        SdlMixerAudioBackend mixer;
        silent = mixer.isSilent();
    }
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // Descriptor 2 shared its file offset with the temporary file, so the position now equals the
    // number of bytes written during the capture.
    std::string err(std::size_t(std::ftell(captured)), '\0');
    std::rewind(captured);
    err.resize(std::fread(err.data(), 1, err.size(), captured));
    std::fclose(captured);
    EXPECT_EQ(err, "");
    if (silent) {
        EXPECT_FALSE(logs.empty()) << "no word of the missing device";
    }
}

} // namespace
