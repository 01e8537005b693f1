#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/Rounding.h"

using namespace tarvelin;

namespace {

// The float test, which rounds nothing, agrees with rounding in double
// precision on the floats nearest both ends of the range and on the odd ones.
TEST(Rounding, FloatRangeTestAgreesWithRounding) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float end : {2147483648.0f, -2147483648.0f}) {
        float v = end;
        for (int step = 0; step < 4; ++step) v = std::nextafter(v, -inf);
        for (int step = 0; step < 8; ++step, v = std::nextafter(v, inf))
            EXPECT_EQ(tarvelin::RoundsToInt32(v), tarvelin::RoundsToInt32(static_cast<double>(v)))
                << v;
    }
    for (float v : {0.0f, -0.5f, 2.5f, inf, -inf, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(tarvelin::RoundsToInt32(v), tarvelin::RoundsToInt32(static_cast<double>(v))) << v;
    EXPECT_TRUE(tarvelin::RoundsToInt32(-2147483648.0f));
    EXPECT_FALSE(tarvelin::RoundsToInt32(2147483648.0f));
}

}  // namespace
