/*
 * Checks that both matrix kinds are written as sixteen floats for the device and that a null
 * target ends the process.
 */
#include "drivers/common/opengl/oglmatrix.h"
#include "platform/wintel32/debugoutput.h"

#include <gtest/gtest.h>

TEST(MatrixToDevice, WidensTheTransformWithTheTranslationLast)
{
    tavMatrix43 m;
    m.setRotationZ(1.0f);
    m.setTranslation(tavPoint3f{5.0f, 6.0f, 7.0f});
    tFLOAT32 out[16];
    tavMatrixToDevice(out, m);
    for (int row = 0; row < 3; ++row)
    {
        // Rows of three become rows of four: m.m[5], row 1 column 2, belongs at out[6].
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(out[row * 4 + column], m.m[row * 3 + column]);
        EXPECT_EQ(out[row * 4 + 3], 0.0f);
    }
    EXPECT_EQ(out[12], 5.0f);
    EXPECT_EQ(out[13], 6.0f);
    EXPECT_EQ(out[14], 7.0f);
    EXPECT_EQ(out[15], 1.0f);
}

TEST(MatrixToDevice, CopiesTheFourByFourEntryForEntry)
{
    tavMatrix44 m;
    // Entries run from -3.0 to 4.5 in exact halves, so a swapped or transposed pair shows.
    for (int i = 0; i < 16; ++i)
        m.m[i] = static_cast<tFLOAT32>(i) * 0.5f - 3.0f;
    tFLOAT32 out[16];
    tavMatrixToDevice(out, m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], m.m[i]) << i;
}

TEST(MatrixToDeviceDeathTest, ATargetIsRequired)
{
    tavMatrix43 m;
    // The statement runs in a child process, so the debug-output hook installed there does not
    // reach later tests.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavMatrixToDevice(nullptr, m);
        },
        ::testing::ExitedWithCode(3), "m44");
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavMatrixToDevice(nullptr, tavMatrix44());
        },
        ::testing::ExitedWithCode(3), "m44");
}
