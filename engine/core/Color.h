/*
 * Holds colours as plain values that default to full white, opaque where there is an alpha, and
 * compare channel by channel.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;   // (166, 166, 166): the standard "selected" tint of push buttons
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// Defined after the struct because Color3B is incomplete inside its own body; inline lets many
// files include them.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

}  // namespace engine
