// A simple particle effect read from a property list, in gravity mode: particles are born at a rate, fly at an
// angle and speed under gravity, and change size and colour over their life. Good for sparks and smoke.
// Particles live in the emitter's own space, so they move with it. Variances draw on engine::random.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleEmitter : public Node {
public:
    struct ColorRange {
        float r = 1, g = 1, b = 1, a = 1;  // 0 to 1
    };
    struct Settings {
        int maxParticles = 100;
        float duration = -1;     // seconds; negative emits for ever
        float emissionRate = 0;  // a second; 0 takes maxParticles over the life
        float life = 1, lifeVariance = 0;
        float angle = 90, angleVariance = 0;  // degrees, anticlockwise from the x axis
        float speed = 0, speedVariance = 0;
        Vec2 gravity;
        Vec2 sourceVariance;
        float startSize = 8, startSizeVariance = 0;
        float endSize = -1, endSizeVariance = 0;  // negative keeps the start size
        ColorRange startColor, startColorVariance, endColor, endColorVariance;
        float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
        BlendFunc blend = BlendFunc::premultiplied();
        std::string textureFile;
    };

    // Null, with one warning that names the file, when the list is missing or damaged. A missing texture
    // draws plain squares, also with a warning. An emitter holds from 1 to 10,000 particles, whatever the list or
    // the settings ask for.
    static Ref<ParticleEmitter> create(const std::string& plist);
    static Ref<ParticleEmitter> create(const Settings& settings, Texture* texture);

    const Settings& getSettings() const { return m_settings; }
    void setTexture(Texture* texture) { m_texture = texture; }
    // Seconds of emission from now on; negative emits for ever.
    void setDuration(float seconds) { m_settings.duration = seconds; }
    // Stops emitting; living particles fade out their life. resetSystem starts again from the beginning.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    // Removes the node once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    ParticleEmitter() = default;
    template <typename>
    friend class Ref;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0, life = 1;
        float startSize = 0, endSize = 0;
        float startSpin = 0, endSpin = 0;
        ColorRange startColor, endColor;
    };
    void emit();
    float vary(float base, float variance);

    Settings m_settings;
    Ref<Texture> m_texture;
    std::vector<Particle> m_particles;
    float m_elapsed = 0;
    float m_emitCarry = 0;
    bool m_active = true;
    bool m_autoRemove = false;
};

}  // namespace engine
