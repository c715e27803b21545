/*
 * Reads an emitter's settings from a JSON file, then simulates and draws the particles they
 * describe. Parsed settings are shared through a cache, while each system has its own fixed array
 * of particles. An update first ages and moves the live particles and then emits new ones, so a
 * new particle doesn't move in the frame that makes it. The first m_count slots are the live ones,
 * which update, emitOne and draw rely on. Drawing blends each particle from its start look to its
 * end look by the share of its life gone by.
 */
#include "engine/layout/ParticleSystem.h"
#include "engine/layout/JsonFile.h"

#include "engine/core/Random.h"
#include "engine/core/Status.h"
#include "engine/core/TimeTolerance.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Texture.h"
#include "engine/services/TextureCache.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

// More than any emitter of ours needs; a larger count is taken for a typo.
constexpr std::size_t kParticleLimit = 10000;

std::unordered_map<std::string, std::shared_ptr<const ParticleSystem::Config>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleSystem::Config>> configs;
    return configs;
}

// Fills the config from the object; a failure naming the first bad field.
Status readConfig(json_t* doc, ParticleSystem::Config& c) {
    // Values from json_object_get are borrowed from doc, so none is released here. An absent key
    // gives null and leaves the config's default as it stands.
    json_t* v;
    if ((v = json_object_get(doc, "format")) &&
        !(json_is_string(v) && std::string(json_string_value(v)) == "dawnmeadow-particles")) {
        return Status::failure("format");
    }
    if ((v = json_object_get(doc, "texture"))) {
        if (!json_is_string(v)) {
            return Status::failure("texture");
        }
        // The text is copied because loadConfig releases the document as soon as this function
        // returns.
        c.texture = json_string_value(v);
    }
    if ((v = json_object_get(doc, "maxParticles"))) {
        double n;
        // Checked while still a double, so the cast below is in range: 12.5, -1 and 10001 fail, 0
        // and 10000 pass.
        if (!JsonFile::readNumber(v, n) || n < 0 || n != std::floor(n) || n > double(kParticleLimit)) {
            return Status::failure("maxParticles");
        }
        c.maxParticles = std::size_t(n);
    }
    struct Scalar {
        const char* key;
        double* out;
        bool nonNegative;
    };
    const Scalar scalars[] = {
        {"duration", &c.duration, false},  {"emissionRate", &c.emissionRate, true},
        {"life", &c.life, true},           {"lifeVar", &c.lifeVar, true},
        {"speed", &c.speed, false},        {"speedVar", &c.speedVar, true},
        {"angle", &c.angle, false},        {"angleVar", &c.angleVar, true},
        {"startSize", &c.startSize, true}, {"startSizeVar", &c.startSizeVar, true},
        {"endSize", &c.endSize, true},     {"endSizeVar", &c.endSizeVar, true},
        {"spin", &c.spin, false},          {"spinVar", &c.spinVar, true},
    };
    // A number is stored before its sign is checked, so a failure can leave the config partly
    // filled; loadConfig then drops it whole.
    for (const Scalar& s : scalars) {
        if ((v = json_object_get(doc, s.key))) {
            if (!JsonFile::readNumber(v, *s.out) || (s.nonNegative && *s.out < 0)) {
                return Status::failure(s.key);
            }
        }
    }
    // -1 is the one negative duration let through; -2 or -0.5 fails.
    if (c.duration < 0 && c.duration != -1) {
        return Status::failure("duration");
    }
    struct Pair {
        const char* key;
        Vec2* out;
    };
    for (const Pair& p : {Pair{"gravity", &c.gravity}, Pair{"positionVar", &c.positionVar}}) {
        if ((v = json_object_get(doc, p.key))) {
            double n[2];
            if (!JsonFile::readNumbers(v, n, 2)) {
                return Status::failure(p.key);
            }
            *p.out = {n[0], n[1]};
        }
    }
    struct Colour {
        const char* key;
        double* out;
    };
    for (const Colour& col : {Colour{"startColor", c.startColor}, Colour{"startColorVar", c.startColorVar},
                              Colour{"endColor", c.endColor}, Colour{"endColorVar", c.endColorVar}}) {
        if ((v = json_object_get(doc, col.key))) {
            double n[4];
            // Read into n first, so a colour with a channel outside 0 to 255 never reaches the
            // config.
            if (!JsonFile::readNumbers(v, n, 4) ||
                std::any_of(n, n + 4, [](double x) { return x < 0 || x > 255; })) {
                return Status::failure(col.key);
            }
            std::copy(n, n + 4, col.out);
        }
    }
    if ((v = json_object_get(doc, "blend"))) {
        std::string blend = json_is_string(v) ? json_string_value(v) : "";
        if (blend == "additive") {
            c.blend = BlendMode::Additive;
        } else if (blend == "alpha") {
            c.blend = BlendMode::Alpha;
        } else {
            return Status::failure("blend");
        }
    }
    return Status::success();
}

// Failures are not cached, so each later call for such a file tries it again.
std::shared_ptr<const ParticleSystem::Config> loadConfig(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        Log::print("particles %s: missing file", file.c_str());
        return nullptr;
    }
    // The key is the full path, so two names that resolve to one file share a config.
    if (auto it = cache().find(path); it != cache().end()) {
        return it->second;
    }
    json_t* doc = JsonFile::load(path, "particles", file);
    if (!doc) {
        return nullptr;
    }
    auto config = std::make_shared<ParticleSystem::Config>();
    Status read = json_is_object(doc) ? readConfig(doc, *config) : Status::failure("(not an object)");
    json_decref(doc);
    if (!read) {
        Log::print("particles %s: bad field \"%s\"", file.c_str(), read.message().c_str());
        return nullptr;
    }
    cache()[path] = config;
    return config;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Clamps before narrowing, which would turn 256 into 0. Rounding is to the nearest: 254.6 gives
// 255, 300 gives 255 and -3 gives 0.
std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

// Default settings stand in until create swaps in the file's, so update, draw and getConfig can
// use m_config without a null check.
ParticleSystem::ParticleSystem() : m_config(std::make_shared<const Config>()) {
    setAnchorPoint({0.5, 0.5});
}
ParticleSystem::~ParticleSystem() = default;

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->m_file = file;
    if (auto config = loadConfig(file)) {
        ps->m_config = std::move(config);
        ps->m_particles.resize(ps->m_config->maxParticles);
        if (!ps->m_config->texture.empty()) {
            ps->m_texture = TextureCache::getInstance().addImage(ps->m_config->texture);
        }
        ps->m_active = true;
    }
    ps->scheduleUpdate();
    return ps;
}

// Systems already made hold their own reference to their settings and go on with them.
void ParticleSystem::clearCache() {
    cache().clear();
}

void ParticleSystem::stopSystem() {
    m_active = false;
}

// Live particles are dropped by the count alone; their slots are overwritten later. m_elapsed and
// m_emitted must go back together, because update compares the total due from the one with the
// other.
void ParticleSystem::resetSystem() {
    m_count = 0;
    m_elapsed = 0;
    m_emitted = 0;
    // An empty system (a file that failed) has nothing to emit.
    m_active = !m_particles.empty();
}

void ParticleSystem::update(double dt) {
    const Config& c = *m_config;
    for (std::size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.age += dt;
        // The last live particle takes the dead one's slot and i stays put, so the one moved in is
        // aged in this same pass. With 5 alive and slot 1 dead, slot 4 moves to slot 1 and the
        // count becomes 4. The order of the particles, and so of drawing, can change.
        if (p.age >= p.life - kTimeTolerance) {
            p = m_particles[--m_count];
            continue;
        }
        // Velocity takes gravity before the position uses it: from rest, with gravity -100 and dt
        // 0.1, velocity becomes -10 and the particle moves by -1 in the same frame.
        p.velocity += c.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!m_active) {
        return;
    }
    m_elapsed += dt;
    bool finished = c.duration >= 0 && m_elapsed >= c.duration - kTimeTolerance;
    // Emission time stops at the duration however far the frame overshoots: with duration 1, rate
    // 10 and 1.2 s elapsed, 10 particles are due in all, not 12.
    double emitting = finished ? c.duration : m_elapsed;
    // Counted from the start rather than per frame, so rounding never loses a particle.
    // A frame tries at most one particle a slot; any more that are due are dropped, as
    // when the system is full, so an absurd rate costs no more than a full system.
    double due = std::min(std::floor(c.emissionRate * emitting + 1e-6), 9e18);
    // m_emitted counts tries, not births: it rises even when no slot is free or emitOne gives up.
    // The 9e18 cap on due keeps the cast below within long long.
    for (std::size_t tries = 0; m_emitted < due && tries < m_particles.size(); ++tries, ++m_emitted) {
        if (m_count < m_particles.size()) {
            emitOne();
        }
    }
    // With 5 slots and 20 newly due, 5 are tried and the count jumps over the other 15, so they
    // don't come out on later frames.
    if (m_emitted < due) {
        m_emitted = static_cast<long long>(due);
    }
    if (finished) {
        m_active = false;
    }
}

// Fills the slot after the last live one; the caller makes sure there is one. The slot joins the
// live ones only at the final increment, so the early return leaves it free.
void ParticleSystem::emitOne() {
    const Config& c = *m_config;
    Particle& p = m_particles[m_count];
    p.age = 0;
    p.life = c.life + Random::spread(c.lifeVar);
    // A spread wider than the life can give zero or less: life 1 with lifeVar 2 ranges from -1 to
    // 3. Dropping these also keeps draw from dividing by zero.
    if (p.life <= 0) {
        return;
    }
    p.position = {Random::spread(c.positionVar.x), Random::spread(c.positionVar.y)};
    // Degrees become radians for cos and sin: 90 with speed 50 gives a velocity of about (0, 50).
    double angle = (c.angle + Random::spread(c.angleVar)) * std::numbers::pi / 180;
    double speed = c.speed + Random::spread(c.speedVar);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.startSize = std::max(0.0, c.startSize + Random::spread(c.startSizeVar));
    p.endSize = std::max(0.0, c.endSize + Random::spread(c.endSizeVar));
    for (int k = 0; k < 4; ++k) {
        p.startColor[k] = std::clamp(c.startColor[k] + Random::spread(c.startColorVar[k]), 0.0, 255.0);
    }
    for (int k = 0; k < 4; ++k) {
        p.endColor[k] = std::clamp(c.endColor[k] + Random::spread(c.endColorVar[k]), 0.0, 255.0);
    }
    p.rotation = 0;
    p.spin = c.spin + Random::spread(c.spinVar);
    ++m_count;
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) const {
    if (!m_texture || state.opacity <= 0) {
        return;
    }
    // A particle's size is its width, and the height follows the picture: 64 by 32 pixels gives
    // 0.5, so size 10 is drawn 10 by 5.
    double aspect = double(m_texture->getPixelsHigh()) / m_texture->getPixelsWide();
    Quad q;
    q.texture = m_texture.get();
    q.source = {0, 0, double(m_texture->getPixelsWide()), double(m_texture->getPixelsHigh())};
    q.blend = m_config->blend;
    q.globalZ = getGlobalZOrder();
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        // Goes from 0 at birth towards 1; update removes a particle before its age reaches its
        // life.
        double t = p.age / p.life;
        double w = lerp(p.startSize, p.endSize, t);
        double h = w * aspect;
        // Centred on the origin, so the rotation turns the particle about its own middle.
        q.dest = {-w / 2, -h / 2, w, h};
        q.toWorld = state.toWorld * AffineTransform::translation(p.position.x, p.position.y) *
                    AffineTransform::rotation(p.rotation);
        q.r = channel(lerp(p.startColor[0], p.endColor[0], t) * state.red);
        q.g = channel(lerp(p.startColor[1], p.endColor[1], t) * state.green);
        q.b = channel(lerp(p.startColor[2], p.endColor[2], t) * state.blue);
        q.a = channel(lerp(p.startColor[3], p.endColor[3], t) * state.opacity);
        renderer.submit(q);
    }
}

} // namespace engine
