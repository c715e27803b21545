/*
 * Steps particle systems frame by frame and checks how many particles live, what is drawn for them
 * and how stopping, resetting, seeding and bad files behave. The expected counts follow from the
 * emission rate, the particle life and a clock of 30 frames a second. Drawing is checked by
 * rendering the running scene into a renderer that just keeps the quads. The last test covers the
 * shared random generator, whose seed makes two runs comparable.
 */
#include "LayoutFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Renderer.h"
#include "engine/layout/ParticleSystem.h"

using namespace engine;

namespace {

// Stands in for a real renderer and keeps a copy of each quad in the order submitted, so a test
// can look at them after the render.
class Recorder : public Renderer {
public:
    void submit(const Quad& quad) override { quads.push_back(quad); }
    std::vector<Quad> quads;
};

class ParticleTest : public LayoutFixture {
protected:
    // The layer owns the system from here on; the returned pointer is good until the system is
    // removed from it.
    ParticleSystem* add(const std::string& file, Vec2 at = {}) {
        auto ps = ParticleSystem::create(file);
        ps->setPosition(at);
        return layer->addChild(std::move(ps));
    }
    // Renders the whole running scene, so a test that wants the quads of one system must have
    // nothing else in view.
    std::vector<Quad> drawn() const {
        Recorder r;
        Director::getInstance().render(r);
        return r.quads;
    }
};

TEST_F(ParticleTest, AnEndlessEmitterEmitsAtItsRateAndKeepsThoseStillAlive) {
    ParticleSystem* ps = add("endless.plist");
    EXPECT_TRUE(ps->isActive());
    frames(9);
    EXPECT_EQ(ps->getParticleCount(), 30u) << "100 a second for 0.3 s";
    // One second has now passed and 100 particles were emitted, but with a life of 0.5 s just the
    // later 50 remain.
    frames(21);
    EXPECT_EQ(ps->getParticleCount(), 50u) << "half a second's worth live at once";
    advance(10);
    EXPECT_EQ(ps->getParticleCount(), 50u);
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleTest, ABurstEmitsForItsDurationThenItsParticlesDieOut) {
    ParticleSystem* ps = add("burst.plist", {100, 100});
    frames(9);
    EXPECT_EQ(ps->getParticleCount(), 120u);
    EXPECT_FALSE(ps->isActive()) << "0.3 s of emission";

    std::vector<Quad> quads = drawn();
    ASSERT_EQ(quads.size(), 120u) << "one quad a particle";
    // The rectangle is in the particle's own space, from -5 to 5 across and -10 to 10 up; toWorld
    // then carries its centre to the system's place at (100, 100).
    const Quad& q = quads.front();
    EXPECT_EQ(q.blend, BlendMode::Additive);
    EXPECT_EQ(q.dest, (Rect{-5, -10, 10, 20})) << "the picture centred, 10 wide, its own aspect";
    EXPECT_EQ(q.toWorld.apply(Vec2{0, 0}), (Vec2{100, 100})) << "particles live in the system's space";
    EXPECT_EQ(q.a, 255);

    // 120 particles over nine frames are 13 1/3 a frame: 106 whole ones after eight frames, which
    // leaves 14 for the ninth. After 23 more frames those are 0.77 s old, and the next frame
    // brings them to 0.8 s, the end of their life.
    frames(23);
    EXPECT_EQ(ps->getParticleCount(), 14u) << "the last frame's particles, 0.8 s old at the next frame";
    frames(1);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleTest, StopLetsLiveParticlesDieOutAndResetStartsAgainFromEmpty) {
    ParticleSystem* ps = add("endless.plist");
    advance(1);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    // A life of 0.5 s is 15 frames, so after 14 the particles of the last frame before the stop
    // remain: 100 emitted by frame 30, 96 by frame 29, hence 4.
    frames(14);
    EXPECT_EQ(ps->getParticleCount(), 4u) << "only the last frame's are left, no new ones";
    frames(1);
    EXPECT_EQ(ps->getParticleCount(), 0u);

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    frames(3);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    // Drops the ten live particles at once, with no frame in between.
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleTest, ASystemOffStageWaitsForIt) {
    auto ps = ParticleSystem::create("endless.plist");
    frames(10);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    ParticleSystem* on = layer->addChild(std::move(ps));
    frames(3);
    // Ten for the three frames on stage. Had the ten frames before counted too, there would be 43.
    EXPECT_EQ(on->getParticleCount(), 10u);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    // Seeds before creating the system, so that all its random draws come from the known sequence,
    // and removes it afterwards, so that the next run does not draw its particles as well.
    auto run = [this](std::uint64_t seed) {
        Random::seed(seed);
        ParticleSystem* ps = add("endless.plist");
        frames(12);
        std::vector<Quad> quads = drawn();
        ps->removeFromParent();
        frames(1);
        return quads;
    };
    // Compares exactly, without a tolerance: the same seed must repeat the very same numbers.
    auto same = [](const std::vector<Quad>& a, const std::vector<Quad>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i].toWorld == b[i].toWorld && a[i].dest == b[i].dest && a[i].g == b[i].g &&
                  a[i].a == b[i].a)) {
                return false;
            }
        }
        return true;
    };
    auto first = run(42);
    // 0.4 s at 100 a second, all still alive. It also rules out that two empty lists pass as
    // equal.
    ASSERT_EQ(first.size(), 40u);
    EXPECT_TRUE(same(first, run(42)));
    EXPECT_FALSE(same(first, run(43)));
}

TEST_F(ParticleTest, AMissingOrBadFileGivesAnEmptyInactiveSystemAndOneLine) {
    const struct {
        const char* file;
        const char* fault;
    } cases[] = {
        {"Missing.plist", "missing"}, {"broken.plist", "bad JSON"}, {"badfield.plist", "emissionRate"}};
    for (const auto& c : cases) {
        // Emptied for each file, so the single line counted below belongs to this one.
        logLines.clear();
        ParticleSystem* ps = add(c.file);
        EXPECT_FALSE(ps->isActive()) << c.file;
        EXPECT_EQ(logLines.size(), 1u) << c.file;
        EXPECT_EQ(linesWith({c.file, c.fault}).size(), 1u) << c.file;
        frames(5);
        // A reset starts a good system again; one without usable data has to stay empty and
        // inactive.
        ps->resetSystem();
        frames(5);
        EXPECT_EQ(ps->getParticleCount(), 0u) << c.file;
        EXPECT_FALSE(ps->isActive()) << c.file;
    }
}

TEST(RandomTest, DrawsStayInTheirRangesAndRepeatForASeed) {
    Random::seed(5);
    std::vector<double> a;
    for (int i = 0; i < 1000; ++i) {
        double u = Random::uniform();
        double s = Random::spread(3);
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 1);
        EXPECT_GE(s, -3);
        EXPECT_LE(s, 3);
        a.push_back(u);
        a.push_back(s);
    }
    Random::seed(5);
    // Both kinds of draw are replayed in the order they were made, number then spread, since the
    // list holds them as pairs.
    for (std::size_t i = 0; i < a.size(); i += 2) {
        ASSERT_EQ(Random::uniform(), a[i]);
        ASSERT_EQ(Random::spread(3), a[i + 1]);
    }
}

} // namespace
