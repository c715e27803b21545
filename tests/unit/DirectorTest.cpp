/*
 * Checks how the director swaps scenes: the lifecycle order and times of a fade, the spread-out
 * destruction of the scene that left, touches during the fade, and a stopped loop. Tests advance
 * time by whole frames, 30 to a second, and read what happened from a global event list or a
 * destruction counter. Both outlive a test, so a test that reads one empties it first.
 */
#include "EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_events;

// A scene that writes down each lifecycle call with the time it came.
class Recording : public Scene {
public:
    explicit Recording(std::string name) : m_name(std::move(name)) {}
    ~Recording() override { note("destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("leaving");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }

private:
    // Takes the time from the director's clock and rounds it to four decimals, so the tiny error
    // of adding up frame times does not show in the compared strings.
    void note(const std::string& what) {
        char t[32];
        std::snprintf(t, sizeof t, "%.4f", Director::getInstance().getTotalTime());
        g_events.push_back(m_name + " " + what + " " + t);
    }
    std::string m_name;
};

using DirectorTest = EngineFixture;

TEST_F(DirectorTest, ReplacingFadesForHalfASecondInTheLifecycleOrder) {
    Director& d = Director::getInstance();
    // The reset puts the clock back to 0, which the expected times count from; 30 frames then make
    // 1.0000, and the 15 of the fade bring it to 1.5000.
    d.reset();
    g_events.clear();
    d.runWithScene(std::make_unique<Recording>("A"));
    frames(30);
    d.replaceScene(std::make_unique<Recording>("B"));
    EXPECT_TRUE(d.isInTransition());
    frames(15);
    EXPECT_FALSE(d.isInTransition());
    const std::vector<std::string> expected = {
        "A enter 0.0000", "A entered 0.0000", "A leaving 1.0000",   "B enter 1.0000",
        "A exit 1.5000",  "B entered 1.5000", "A destroyed 1.5000",
    };
    EXPECT_EQ(g_events, expected);
}

// Counts its kind's destructions.
class Counted : public Node {
public:
    ~Counted() override { ++s_destroyed; }
    static inline int s_destroyed = 0;
};

// Makes groups * each + groups counted nodes; the scene itself is not counted. 20 groups of 30
// give 620, 10 of 10 give 110.
std::unique_ptr<Scene> sceneOfCounted(int groups, int each) {
    auto scene = Scene::create();
    for (int g = 0; g < groups; ++g) {
        auto* group = scene->addChild(std::make_unique<Counted>());
        for (int i = 0; i < each; ++i) {
            group->addChild(std::make_unique<Counted>());
        }
    }
    return scene;
}

TEST_F(DirectorTest, ASceneThatLeftIsTakenApartOverAFewFramesAndWhole) {
    Director& d = Director::getInstance();
    d.reset();
    Counted::s_destroyed = 0;
    constexpr int kNodes = 20 * 30 + 20;
    d.runWithScene(sceneOfCounted(20, 30));
    frames(2);
    d.replaceScene(Scene::create());
    while (d.isInTransition()) {
        frames(1);
    }
    // The frame the fade ended in did not pay for all of it...
    EXPECT_GT(Counted::s_destroyed, 0);
    // A quarter of 620 is 155, so most of the tree must be left for later frames.
    EXPECT_LT(Counted::s_destroyed, kNodes / 4);
    // ...and nothing of it is left a little later.
    frames(30);
    EXPECT_EQ(Counted::s_destroyed, kNodes);

    // A reset takes apart what is left at once.
    d.replaceScene(sceneOfCounted(10, 10));
    frames(30);
    Counted::s_destroyed = 0;
    d.replaceScene(Scene::create());
    while (d.isInTransition()) {
        frames(1);
    }
    d.reset();
    EXPECT_EQ(Counted::s_destroyed, 110);
}

TEST_F(DirectorTest, TouchesAreOffDuringTheFade) {
    Director& d = Director::getInstance();
    d.replaceScene(Scene::create());
    EXPECT_FALSE(d.getEventDispatcher().isEnabled());
    frames(15);
    EXPECT_TRUE(d.getEventDispatcher().isEnabled());
}

TEST_F(DirectorTest, AStoppedLoopFreezesEverythingAndResumesWhereItStopped) {
    Director& d = Director::getInstance();
    int ticks = 0;
    layer->schedule([&](double) { ++ticks; }, 0, "tick");
    frames(3);
    d.stopAnimation();
    frames(10);
    // The ten frames run while stopped add neither ticks nor time: 3 frames at 30 a second are 0.1
    // s. After the restart one frame gives one tick, with no catching up.
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(now(), 0.1, 1e-9);
    d.startAnimation();
    frames(1);
    EXPECT_EQ(ticks, 4);
}

TEST_F(DirectorTest, TheScreenNameIsTheClassOfTheScenesFirstChild) {
    auto s = Scene::create();
    s->addChild(std::make_unique<Recording>("x"));
    EXPECT_EQ(s->getScreenName(), "Recording");
    s->setName("Named");
    EXPECT_EQ(s->getScreenName(), "Named");
}

} // namespace
