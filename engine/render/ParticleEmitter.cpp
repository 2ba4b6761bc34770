/*
 * Turns a particle effect's property list into bounded settings, then births, moves and draws the
 * particles they describe. Creation from a file ends in creation from settings, which schedules
 * the updates. An update adds births first, then ages and moves the whole store and drops the
 * dead; drawing only reads what is left and blends each particle from its start to its end values
 * by its age. Positions are kept in the emitter's own space and go through its world transform
 * when drawn, so living particles follow the emitter when it moves.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Effects may come with a hot update, so what sizes the store or the work of a frame is held within bounds.
constexpr int kMostParticles = 10'000;
// The shortest life the birth rate is worked out with; particles themselves never live shorter either.
constexpr float kShortestLife = 0.001f;
// More births a second than this could never fit even the largest store of the shortest-lived particles.
constexpr float kFastestRate = kMostParticles / kShortestLife;
constexpr double kLargestBlendFactor = 0xFFFF;

// The number, kept within a float's range; the fallback when it is missing or not a number.
float numberOf(const PropertyList& list, std::string_view key, float fallback = 0) {
    const double value = list[key].number(fallback);
    if (std::isnan(value)) return fallback;
    // Clamped while still a double, since converting a value beyond float's range is undefined; an
    // infinity becomes the largest float.
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// A count clamped to lowest..highest before it becomes an int (the fallback for no number).
int countOf(const PropertyList& list, std::string_view key, int fallback, int lowest, int highest) {
    const double value = list[key].number(fallback);
    if (std::isnan(value)) return fallback;
    // The clamp has to come before the cast, as a double that does not fit an int has no defined
    // conversion. Fractions are cut: 12.9 becomes 12.
    return static_cast<int>(std::clamp(value, static_cast<double>(lowest), static_cast<double>(highest)));
}

// A GL blend factor: the fallback for anything that cannot be one.
unsigned blendFactorOf(const PropertyList& list, std::string_view key, unsigned fallback) {
    const double value = list[key].number(fallback);
    // Written as a negation so that NaN, which fails both comparisons, takes the fallback too.
    if (!(value >= 0 && value <= kLargestBlendFactor)) return fallback;
    return static_cast<unsigned>(value);
}

// Builds the four keys from the prefix, so "startColor" reads "startColorRed" and so on. A missing
// channel is 0, alpha included.
ParticleEmitter::ColorRange colorOf(const PropertyList& list, const std::string& prefix) {
    return {numberOf(list, prefix + "Red"), numberOf(list, prefix + "Green"), numberOf(list, prefix + "Blue"),
            numberOf(list, prefix + "Alpha")};
}

float mix(float from, float to, float part) {
    return from + (to - from) * part;
}

// Variance can push a colour outside 0..1, so it is clamped here, then rounded: 0.5 becomes 128.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f);
}

}  // namespace

Ref<ParticleEmitter> ParticleEmitter::create(const std::string& plist) {
    const std::string path = resolveResource(plist);
    if (path.empty()) {
        logWarning("cannot find the particle effect ", plist);
        return nullptr;
    }
    const std::optional<PropertyList> loaded = PropertyList::load(path);
    if (!loaded) return nullptr;
    const PropertyList& list = *loaded;
    if (list.kind() != PropertyList::Kind::dictionary) {
        logWarning("the particle effect ", plist, " is no dictionary");
        return nullptr;
    }
    Settings settings;
    settings.maxParticles = countOf(list, "maxParticles", Settings().maxParticles, 1, kMostParticles);
    // A missing duration becomes -1, which update takes as no time limit.
    settings.duration = numberOf(list, "duration", -1);
    settings.life = numberOf(list, "particleLifespan", 1);
    settings.lifeVariance = numberOf(list, "particleLifespanVariance");
    // A missing or negative rate ends up as 0, which makes update work the rate out from the store
    // size and the life.
    settings.emissionRate = std::clamp(numberOf(list, "emissionRate"), 0.f, kFastestRate);
    settings.angle = numberOf(list, "angle", 90);
    settings.angleVariance = numberOf(list, "angleVariance");
    settings.speed = numberOf(list, "speed");
    settings.speedVariance = numberOf(list, "speedVariance");
    settings.gravity = {numberOf(list, "gravityx"), numberOf(list, "gravityy")};
    settings.sourceVariance = {numberOf(list, "sourcePositionVariancex"), numberOf(list, "sourcePositionVariancey")};
    settings.startSize = numberOf(list, "startParticleSize", 8);
    settings.startSizeVariance = numberOf(list, "startParticleSizeVariance");
    // A negative end size, also the default, means that a particle keeps its start size.
    settings.endSize = numberOf(list, "finishParticleSize", -1);
    settings.endSizeVariance = numberOf(list, "finishParticleSizeVariance");
    settings.startColor = colorOf(list, "startColor");
    settings.startColorVariance = colorOf(list, "startColorVariance");
    settings.endColor = colorOf(list, "finishColor");
    settings.endColorVariance = colorOf(list, "finishColorVariance");
    settings.startSpin = numberOf(list, "rotationStart");
    settings.startSpinVariance = numberOf(list, "rotationStartVariance");
    settings.endSpin = numberOf(list, "rotationEnd");
    settings.endSpinVariance = numberOf(list, "rotationEndVariance");
    settings.blend = {blendFactorOf(list, "blendFuncSource", 1), blendFactorOf(list, "blendFuncDestination", 0x0303)};
    settings.textureFile = list["textureFileName"].text();
    Texture* texture = nullptr;
    if (!settings.textureFile.empty()) {
        // The picture's path is worked out from the effect's name as the caller gave it, not from
        // the resolved path.
        settings.textureFile = besideFile(plist, settings.textureFile);
        texture = TextureCache::shared().addImage(settings.textureFile, concat("the particle effect ", plist));
    }
    return create(settings, texture);
}

Ref<ParticleEmitter> ParticleEmitter::create(const Settings& settings, Texture* texture) {
    Ref<ParticleEmitter> emitter = make<ParticleEmitter>();
    emitter->m_settings = settings;
    // Clamped again because settings handed in directly have not passed through the list's bounds.
    // At least 1 keeps the derived birth rate above zero.
    emitter->m_settings.maxParticles = std::clamp(settings.maxParticles, 1, kMostParticles);
    emitter->m_texture = texture;
    emitter->m_particles.reserve(static_cast<std::size_t>(settings.maxParticles));
    emitter->scheduleUpdate();
    return emitter;
}

// Only births stop; living particles play out their lives, and update goes on moving them.
void ParticleEmitter::stopSystem() {
    m_active = false;
}

// Starts the effect over at once: living particles vanish, and the carried fraction of a birth is
// dropped with them.
void ParticleEmitter::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCarry = 0;
    m_particles.clear();
}

// Spreads evenly around the base, the random unit being stretched to -1..1: base 90 with variance
// 10 gives 80 to 100. A zero variance draws no random number.
float ParticleEmitter::vary(float base, float variance) {
    if (variance == 0) return base;
    return base + variance * (random::unit() * 2 - 1);
}

void ParticleEmitter::emit() {
    const Settings& s = m_settings;
    Particle particle;
    // The floor also keeps the division by life in draw away from zero.
    particle.life = std::max(kShortestLife, vary(s.life, s.lifeVariance));
    particle.position = {vary(0, s.sourceVariance.x), vary(0, s.sourceVariance.y)};
    // Angles are in degrees, counterclockwise from the x axis, so 90 sends a particle straight up.
    const float angle = toRadians(vary(s.angle, s.angleVariance));
    particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * vary(s.speed, s.speedVariance);
    particle.startSize = std::max(0.f, vary(s.startSize, s.startSizeVariance));
    // The copy is of the start size already varied, so such a particle stays constant and the end
    // variance is ignored.
    particle.endSize = s.endSize < 0 ? particle.startSize : std::max(0.f, vary(s.endSize, s.endSizeVariance));
    particle.startSpin = vary(s.startSpin, s.startSpinVariance);
    particle.endSpin = vary(s.endSpin, s.endSpinVariance);
    // Each channel varies on its own, so hue shifts as well as brightness. Values outside 0..1 are
    // kept, and clamped only after mixing in draw.
    const auto pick = [this](const ColorRange& base, const ColorRange& variance) {
        return ColorRange{vary(base.r, variance.r), vary(base.g, variance.g), vary(base.b, variance.b),
                          vary(base.a, variance.a)};
    };
    particle.startColor = pick(s.startColor, s.startColorVariance);
    particle.endColor = pick(s.endColor, s.endColorVariance);
    m_particles.push_back(particle);
}

void ParticleEmitter::update(float dt) {
    if (m_active) {
        m_elapsed += dt;
        // Without a rate of its own, the emitter births just enough to keep the store full: 100
        // particles living 2 seconds give 50 a second.
        const float rate = m_settings.emissionRate > 0
                               ? std::min(m_settings.emissionRate, kFastestRate)
                               : static_cast<float>(m_settings.maxParticles) / std::max(m_settings.life, kShortestLife);
        // Births that find the store full are lost, so a frame never does more than fill it.
        m_emitCarry = std::min(m_emitCarry + rate * dt, static_cast<float>(kMostParticles));
        // Only whole births happen, and the rest waits for later frames. At 50 a second and 0.016
        // s a frame, the first frame carries 0.8 and births none; the second reaches 1.6, births
        // one and keeps 0.6.
        const float births = std::floor(m_emitCarry);
        if (births >= 1) {
            m_emitCarry -= births;
            const std::size_t most = static_cast<std::size_t>(m_settings.maxParticles);
            // Compared before subtracting, because the unsigned difference would wrap to a huge
            // number if the store held more than its limit.
            const std::size_t room = most > m_particles.size() ? most - m_particles.size() : 0;
            const std::size_t count = std::min(static_cast<std::size_t>(births), room);
            for (std::size_t i = 0; i < count; ++i) emit();
        }
        // Tested after the births, so the frame that reaches the duration still emits; a duration
        // of 0 gives one update's worth.
        if (m_settings.duration >= 0 && m_elapsed >= m_settings.duration) m_active = false;
    }
    // Particles born in this update are aged and moved by the full step too. Velocity changes
    // before position: from rest, gravity -100 over 0.1 s gives velocity -10 and a move of -1.
    for (Particle& particle : m_particles) {
        particle.age += dt;
        particle.velocity += m_settings.gravity * dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
    // Kept as the last step, since leaving the parent may release the last hold on this emitter,
    // after which its members must not be touched.
    if (!m_active && m_particles.empty() && m_autoRemove) removeFromParent();
}

void ParticleEmitter::draw(Renderer& renderer, const DrawState& state) {
    if (m_particles.empty()) return;
    const Color tint = Sprite::vertexColor(state);
    std::vector<Quad> quads;
    quads.reserve(m_particles.size());
    for (const Particle& particle : m_particles) {
        // The share of life used up, 0 at birth and close to 1 at the end; it drives size, spin
        // and colour alike.
        const float part = std::clamp(particle.age / particle.life, 0.f, 1.f);
        const float half = mix(particle.startSize, particle.endSize, part) / 2;
        const float spin = toRadians(mix(particle.startSpin, particle.endSpin, part));
        const Color color = Color{channel(mix(particle.startColor.r, particle.endColor.r, part)),
                                  channel(mix(particle.startColor.g, particle.endColor.g, part)),
                                  channel(mix(particle.startColor.b, particle.endColor.b, part)),
                                  channel(mix(particle.startColor.a, particle.endColor.a, part))} *
                            tint;
        // Spin is clockwise, as node rotation is.
        const Vec2 across(std::cos(spin) * half, -std::sin(spin) * half);
        // Both half-axes turn together: at a spin of 90 degrees, up becomes (half, 0), so the
        // picture's top points right.
        const Vec2 up(std::sin(spin) * half, std::cos(spin) * half);
        const Vec2 centre = particle.position;
        const Vec2 corners[4] = {centre - across - up, centre + across - up, centre - across + up,
                                 centre + across + up};
        // Corners run bottom left, bottom right, top left, top right. The picture's v grows
        // downwards, so the bottom pair takes v = 1; the two arrays must keep the same order.
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        Quad quad;
        for (int i = 0; i < 4; ++i) quad.corners[i] = {state.toWorld.apply(corners[i]), uvs[i], color};
        quads.push_back(quad);
    }
    // All particles share one texture and blend, so the whole effect goes out in one call, in
    // store order with the oldest first.
    renderer.drawQuads({m_texture, nullptr, m_settings.blend, false}, quads);
}

}  // namespace engine
