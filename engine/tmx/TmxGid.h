#pragma once
#include <cstdint>

namespace eng {

/// The flag bits Tiled stores in the top of a global tile id; the rest is the id itself.
namespace TmxGid {
inline constexpr uint32_t FlippedHorizontally = 0x80000000u;
inline constexpr uint32_t FlippedVertically = 0x40000000u;
inline constexpr uint32_t FlippedDiagonally = 0x20000000u;
/// Hexagonal maps: rotated by 120 degrees.
inline constexpr uint32_t RotatedHexagonal120 = 0x10000000u;
inline constexpr uint32_t FlagMask = 0xF0000000u;

[[nodiscard]] constexpr uint32_t idOf(uint32_t rawGid)
{
    return rawGid & ~FlagMask;
}
[[nodiscard]] constexpr uint32_t flagsOf(uint32_t rawGid)
{
    return rawGid & FlagMask;
}
} // namespace TmxGid

} // namespace eng
