#pragma once

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// An emitter from a particle file (.plist). Particles live in the system's own space, so
// they move with it; all storage is taken at creation, none per frame.
class ParticleSystem : public Node {
public:
    // The emitter's settings; every ...Var is the half-width of a uniform spread.
    struct Config {
        std::string texture;
        std::size_t maxParticles = 100;
        double duration = -1; // seconds; -1 emits for ever
        double emissionRate = 10;
        double life = 1, lifeVar = 0;
        double speed = 0, speedVar = 0;
        double angle = 90, angleVar = 0; // degrees counter-clockwise from +x
        Vec2 gravity;
        Vec2 positionVar;
        double startSize = 10, startSizeVar = 0;
        double endSize = 10, endSizeVar = 0;
        double startColor[4] = {255, 255, 255, 255}, startColorVar[4] = {0, 0, 0, 0};
        double endColor[4] = {255, 255, 255, 255}, endColorVar[4] = {0, 0, 0, 0};
        double spin = 0, spinVar = 0; // degrees a second, clockwise
        BlendMode blend = BlendMode::Alpha;
    };

    ParticleSystem();
    ~ParticleSystem() override;
    // Emitting from the start; an empty, inactive system (and a log line) when the file is
    // missing or bad.
    static std::unique_ptr<ParticleSystem> create(const std::string& file);
    // Forgets every parsed file, for tests that rewrite fixtures.
    static void clearCache();

    // Stops emitting; live particles die out.
    void stopSystem();
    // Empties the system and emits again from the start.
    void resetSystem();
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_count; }
    const std::string& getFile() const { return m_file; }
    const Config& getConfig() const { return *m_config; }

    void update(double dt) override;
    void draw(Renderer& renderer, const DrawState& state) const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        double age = 0, life = 0;
        double startSize = 0, endSize = 0;
        double startColor[4] = {}, endColor[4] = {};
        double rotation = 0, spin = 0;
    };

    void emitOne();

    std::string m_file;
    std::shared_ptr<const Config> m_config;
    std::shared_ptr<Texture> m_texture;
    std::vector<Particle> m_particles; // maxParticles slots; the first m_count are alive
    std::size_t m_count = 0;
    double m_elapsed = 0;
    long long m_emitted = 0;
    bool m_active = false;
};

} // namespace engine
