// The most rows that a list of the server's elements draws. A screen lays out and keeps every row it draws, so a
// list whose length the server sets stops at a number no player reads through; the elements past it stay in the
// state, where counts and look-ups still see them.
#pragma once

#include <algorithm>
#include <cstddef>

namespace Utils {

inline constexpr std::size_t kMostShownRows = 100;

// How many of `held` elements a list draws.
constexpr std::size_t shownRows(std::size_t held) {
    return std::min(held, kMostShownRows);
}

}  // namespace Utils
