/*
 * Holds the portable number writer and reader to the results of std::to_chars and std::from_chars,
 * which serve as the reference. Writing is compared as text, over picked edge values and random
 * bit patterns; reading is compared by stop position, error code and value.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

template <typename Number> std::string standardText(Number value)
{
    // to_chars writes no terminating zero, so the string is built from the start of the buffer up
    // to the returned end.
    char text[48];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <typename Number> std::string portableText(Number value)
{
    char text[48];
    return std::string(text, eng::detail::writeShortestPortable(text, text + sizeof text, value));
}

// Copies the bytes instead of casting a pointer, which would break the aliasing rules. Bits must
// be at least as wide as Number.
template <typename Number, typename Bits> Number fromBits(Bits bits)
{
    Number value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

// The browser build prints with the portable spelling; replays compare its dumps with the
// desktop's byte for byte, so both must spell every number alike.
TEST(NumberText, PortableSpellingMatchesToCharsForFloats)
{
    for (float value :
         {0.f, -0.f, 0.1f, 0.17f, 1.f, 1200.f, 123456.f, 1e7f, 1e8f, 1.5e-5f, 3.0e38f, -2.5f, 1e-45f})
        EXPECT_EQ(portableText(value), standardText(value)) << standardText(value);
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Random bits, unlike random values, reach all exponents from the tiniest subnormals to
        // the largest floats. They also give NaNs and infinities, which are skipped.
        const float value = fromBits<float>(std::uint32_t(random()));
        if (std::isfinite(value))
            ASSERT_EQ(portableText(value), standardText(value));
    }
}

TEST(NumberText, PortableSpellingMatchesToCharsForDoubles)
{
    for (double value : {0.1, 1.0 / 3.0, 1e21, 1e22, 123456789012.0, 5e-324, 0.000123})
        EXPECT_EQ(portableText(value), standardText(value)) << standardText(value);
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        const double value = fromBits<double>(std::uint64_t(random()));
        if (std::isfinite(value))
            ASSERT_EQ(portableText(value), standardText(value));
    }
    // Values a game prints: sums of frames and positions.
    for (int frames = 0; frames < 20000; ++frames)
        ASSERT_EQ(portableText(frames / 60.0), standardText(frames / 60.0));
}

TEST(NumberText, PortableReadingStopsWhereFromCharsStops)
{
    for (const std::string text :
         {"1.5", "-0.25", "1e3", "12abc", "0x10", " 1", "+1", "", "-", "1e999", ".5", "inf"}) {
        // Both start from the same odd value because from_chars leaves its target alone on
        // failure: for "+1" both must still be -7 afterwards. For "12abc" both must stop after two
        // characters with 12.
        double standard = -7.0, portable = -7.0;
        const auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
        const auto b = eng::detail::readNumberPortable(text.data(), text.data() + text.size(), portable);
        EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << '"' << text << '"';
        EXPECT_EQ(b.ec, a.ec) << '"' << text << '"';
        EXPECT_EQ(portable, standard) << '"' << text << '"';
    }
}
