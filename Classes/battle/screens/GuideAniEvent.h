// One step of the intro battle's timeline: what happens (its kind), when (seconds after the stage start or after
// the last released wait) and with what (a step per frame or a dialog's times, and up to two values).
#pragma once

#include <string>
#include <variant>

#include "engine/base/Geometry.h"

// The kinds of step; each value's meaning is given beside the effect that reads it.
enum GuideAniEventId : int {
    GAE_wait = 0,
    GAE_scroll_background = 1,
    GAE_flyer = 2,
    GAE_warning_tint = 3,
    GAE_warning_animation = 4,
    GAE_dialog = 5,
    GAE_attackers_hover = 6,
    GAE_shield = 7,
    GAE_attack_start = 8,
    GAE_attack_stop = 9,
    GAE_cannon_prompt = 10,
    GAE_flagship_fire = 11,
    GAE_flagship_advance = 12,
    GAE_flagship_merge = 13,
    GAE_dark_in = 14,
    GAE_dark_out = 15,
    GAE_warp_prompt = 16,
    GAE_warp_jump = 17,
    GAE_warp_flash = 18,
    GAE_warp_arrival = 19,
    GAE_scene_swap = 20,
    GAE_ground_swap = 21,
    GAE_finish = 22,
};

// A value of a step: a flag, a number, seconds or a name.
using GuideAniValue = std::variant<bool, int, float, std::string>;

// The value read as the type a kind expects: numbers and flags convert into each other, a text reads as 0 (or
// false), and a number as an empty text.
int guideValueInt(const GuideAniValue& value);
float guideValueFloat(const GuideAniValue& value);
bool guideValueBool(const GuideAniValue& value);
std::string guideValueText(const GuideAniValue& value);

class GuideAniEvent {
public:
    GuideAniEvent(GuideAniEventId kind, float startTime) : m_kind(kind), m_startTime(startTime) {}
    GuideAniEvent(GuideAniEventId kind, float startTime, GuideAniValue value, GuideAniValue value2 = 0,
                  engine::Vec2 vector = {})
        : m_kind(kind),
          m_startTime(startTime),
          m_vector(vector),
          m_value(std::move(value)),
          m_value2(std::move(value2)) {}
    virtual ~GuideAniEvent() = default;

    GuideAniEventId m_kind;
    float m_startTime;
    // A flyer's step per frame; a dialog's fade-in seconds (x) and display seconds (y).
    engine::Vec2 m_vector;
    GuideAniValue m_value = 0;
    GuideAniValue m_value2 = 0;
};
