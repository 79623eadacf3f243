/*
 * Checks the cached GL state by letting it drive a recording device and comparing the exact text
 * of the calls that come through. A test changes state through the tavGL functions or a cache
 * entry's setAndApply, then drains the record with takeCalls, so each expectation covers just what
 * happened since the previous drain. The return value of setAndApply, 1 for applied and 0 for
 * unchanged, is checked beside the record. Cache and device are reached through global functions,
 * so the fixture resets both around each test. The last test uses the state template alone and
 * needs no device.
 */
#include "drivers/common/opengl/oglprimitives.h"
#include "drivers/common/opengl/utils.h"

#include "platform/wintel32/debugoutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The value is printed in decimal, so call("glEnable", 32767) gives "glEnable(32767)". The text
// has to match the recording device's own format letter for letter.
std::string call(const char* name, GLenum value)
{
    return std::string(name) + "(" + std::to_string(value) + ")";
}

// Every test starts from a fresh cache over a recording device.
class GLStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // State left by an earlier test would make the cache swallow calls that this test expects
        // to see.
        tavGLCache().forget();
        tavGLSetDevice(&m_Device);
    }
    void TearDown() override
    {
        // The device is a member of the fixture and dies with it, so the global pointer must be
        // cleared first or it would dangle.
        tavGLSetDevice(nullptr);
        tavGLCache().forget();
    }

    // Copies the record before clearing it. Tests also call it for that side effect alone, to
    // throw away the calls of their preparation.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> calls = m_Device.calls();
        m_Device.forget();
        return calls;
    }

    CTAVGLRecordingDevice m_Device;
};

using Calls = std::vector<std::string>;

TEST_F(GLStateTest, CapabilitiesChangeTheDeviceOnlyOnAChange)
{
    // A forgotten cache holds blending as off, so this disable is no change and sends nothing.
    tavGLDisable(GL_BLEND);
    EXPECT_EQ(Calls{}, takeCalls());
    tavGLEnable(GL_BLEND);
    tavGLEnable(GL_BLEND);
    EXPECT_EQ(Calls{call("glEnable", GL_BLEND)}, takeCalls());
    tavGLDisable(GL_BLEND);
    tavGLDisable(GL_BLEND);
    EXPECT_EQ(Calls{call("glDisable", GL_BLEND)}, takeCalls());
    // The highest capability number that is accepted; the next test shows that 32768 halts.
    tavGLEnable(32767);
    EXPECT_EQ(Calls{call("glEnable", 32767)}, takeCalls());
}

TEST_F(GLStateTest, CapabilityNumbersAreBounded)
{
    // This style runs the test binary afresh for each death test instead of continuing in a bare
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    installWintel32DebugOutput();
    // Two things must match: exit code 3 and the text of the failed bounds check on the error
    // stream.
    EXPECT_EXIT(tavGLEnable(32768), ::testing::ExitedWithCode(3), "i<T");
    EXPECT_EXIT(tavGLDisable(40000), ::testing::ExitedWithCode(3), "i<T");
}

TEST_F(GLStateTest, TheFirstValueAlwaysReachesTheDevice)
{
    tavGLStateCache& cache = tavGLCache();
    // White is what the colour cache starts believing; it is still sent.
    EXPECT_EQ(1, cache.color.setAndApply(tavColorRGBA::White));
    EXPECT_EQ(1, cache.blendFunc.setAndApply({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(1, cache.bindTexture.setAndApply(0));
    EXPECT_EQ(1, cache.texEnvMode.setAndApply(GL_MODULATE));
    EXPECT_EQ(1, cache.shadeModel.setAndApply(GL_SMOOTH));
    EXPECT_EQ(1, cache.vertexPointer.setAndApply(nullptr));
    EXPECT_EQ(1, cache.uvPointer.setAndApply(nullptr));
    EXPECT_EQ(1, cache.projection.setAndApply(eProjection2D));
    // Eight values were applied but seven calls are listed, because the projection entry reports 1
    // without a device call. The extra parentheses keep the macro from splitting the braced list
    // at its commas.
    EXPECT_EQ((Calls{"glColor4f(1, 1, 1, 1)", "glBlendFunc(" + std::to_string(GL_SRC_ALPHA) + ", " +
                         std::to_string(GL_ONE_MINUS_SRC_ALPHA) + ")",
                     "glBindTexture(0)", "glTexEnvi(" + std::to_string(GL_MODULATE) + ")",
                     call("glShadeModel", GL_SMOOTH), "glVertexPointer((nil))", "glTexCoordPointer((nil))"}),
              takeCalls());

    // The same values again: nothing.
    EXPECT_EQ(0, cache.color.setAndApply(tavColorRGBA::White));
    EXPECT_EQ(0, cache.blendFunc.setAndApply({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(0, cache.bindTexture.setAndApply(0));
    EXPECT_EQ(0, cache.texEnvMode.setAndApply(GL_MODULATE));
    EXPECT_EQ(0, cache.shadeModel.setAndApply(GL_SMOOTH));
    EXPECT_EQ(0, cache.projection.setAndApply(eProjection2D));
    EXPECT_EQ(Calls{}, takeCalls());

    // Real changes still pass: texture 0 becomes 7 and the blend pair differs, hence two calls.
    EXPECT_EQ(1, cache.bindTexture.setAndApply(7));
    EXPECT_EQ(1, cache.blendFunc.setAndApply({GL_ONE, GL_ZERO}));
    EXPECT_EQ(2u, takeCalls().size());
}

TEST_F(GLStateTest, ColoursWithinATenThousandthAreNotResent)
{
    tavGLColor& colour = tavGLCache().color;
    colour.setAndApply(tavColorRGBA(0.5f, 0.5f, 0.5f, 0.5f));
    takeCalls();
    // Red, green and alpha each move by 0.00005, half the tolerance, so the colour counts as
    // unchanged.
    EXPECT_EQ(0, colour.setAndApply(tavColorRGBA(0.50005f, 0.49995f, 0.5f, 0.50005f)));
    EXPECT_EQ(Calls{}, takeCalls());
    // One channel is enough: blue moves by 0.001, ten times the tolerance, and the whole colour is
    // sent.
    EXPECT_EQ(1, colour.setAndApply(tavColorRGBA(0.5f, 0.5f, 0.501f, 0.5f)));
    EXPECT_EQ(Calls{"glColor4f(0.5, 0.5, 0.501, 0.5)"}, takeCalls());
    // Marked dirty from outside, the same colour goes out again.
    colour.markDirty();
    EXPECT_EQ(1, colour.setAndApply(tavColorRGBA(0.5f, 0.5f, 0.501f, 0.5f)));
    EXPECT_EQ(1u, takeCalls().size());
}

TEST_F(GLStateTest, ScissorBoxComesFromTheFourValues)
{
    // Top is larger than bottom because y grows upwards here. The call takes left and bottom as
    // its origin, then 110 - 10 = 100 as width and 900 - 500 = 400 as height.
    tavRect box;
    box.left = 10;
    box.right = 110;
    box.top = 900;
    box.bottom = 500;
    EXPECT_EQ(1, tavGLCache().scissor.setAndApply(box));
    EXPECT_EQ(Calls{"glScissor(10, 500, 100, 400)"}, takeCalls());
    EXPECT_EQ(0, tavGLCache().scissor.setAndApply(box));
    // Moving the top edge by one leaves the origin alone and makes the height 401.
    box.top = 901;
    EXPECT_EQ(1, tavGLCache().scissor.setAndApply(box));
    EXPECT_EQ(Calls{"glScissor(10, 500, 100, 401)"}, takeCalls());

    // The clip rectangle only remembers; the renderer sets the scissor.
    EXPECT_EQ(1, tavGLCache().clipRect.setAndApply(box));
    EXPECT_EQ(0, tavGLCache().clipRect.setAndApply(box));
    EXPECT_EQ(Calls{}, takeCalls());
}

TEST_F(GLStateTest, ACullFaceChangeSwitchesCullingOffInTheSetToo)
{
    tavGLEnable(GL_CULL_FACE);
    tavGLCache().cullFace.setAndApply(GL_FRONT);
    EXPECT_EQ((Calls{call("glEnable", GL_CULL_FACE), call("glDisable", GL_CULL_FACE)}), takeCalls());
    // The set has to follow the glDisable that the face change sent. If it still held culling as
    // on, a later tavGLEnable(GL_CULL_FACE) would look like no change and be dropped.
    EXPECT_FALSE(tavGLCache().capabilities[GL_CULL_FACE]);
    EXPECT_EQ(0, tavGLCache().cullFace.setAndApply(GL_FRONT));
    EXPECT_EQ(Calls{}, takeCalls());
}

TEST_F(GLStateTest, RestoringAttributesRestoresTheCacheToo)
{
    // Blending off outside, switched on inside a saved enable group: after
    // the restore the set knows it is off again, so the next enable is sent.
    tavGLPushAttrib(GL_ENABLE_BIT);
    tavGLEnable(GL_BLEND);
    tavGLPopAttrib();
    tavGLEnable(GL_BLEND);
    EXPECT_EQ((Calls{call("glPushAttrib", GL_ENABLE_BIT), call("glEnable", GL_BLEND), "glPopAttrib()",
                     call("glEnable", GL_BLEND)}),
              takeCalls());
}

TEST_F(GLStateTest, OtherGroupsRestoreTheirOwnCapabilitiesAndValues)
{
    tavGLEnable(GL_DEPTH_TEST);
    tavGLCache().color.setAndApply(tavColorRGBA::Red);
    takeCalls();
    // The depth test belongs to neither of these two groups, which is why its change below
    // survives the restore.
    tavGLPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    tavGLEnable(GL_BLEND);
    tavGLDisable(GL_DEPTH_TEST);
    tavGLCache().color.setAndApply(tavColorRGBA::Green);
    tavGLPopAttrib();
    takeCalls();
    // Blending belongs to the colour-buffer group and went back off; the
    // depth test was not saved and stays off; the colour is sent again.
    EXPECT_FALSE(tavGLCache().capabilities[GL_BLEND]);
    EXPECT_FALSE(tavGLCache().capabilities[GL_DEPTH_TEST]);
    // Green is the last colour the cache was given, so a result of 1 proves that the restore
    // marked the entry dirty.
    EXPECT_EQ(1, tavGLCache().color.setAndApply(tavColorRGBA::Green));
    EXPECT_EQ(Calls{"glColor4f(0, 1, 0, 1)"}, takeCalls());
}

TEST_F(GLStateTest, ClearsStartWithTheScissorTestOff)
{
    tavGLEnable(GL_SCISSOR_TEST);
    takeCalls();
    // An active scissor box would limit glClear to its area. The first clear switches the test
    // off; the second finds it off already and sends no further glDisable.
    tavGLClear(GL_COLOR_BUFFER_BIT);
    tavGLClear(GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ((Calls{call("glDisable", GL_SCISSOR_TEST), call("glClear", GL_COLOR_BUFFER_BIT),
                     call("glClear", GL_DEPTH_BUFFER_BIT)}),
              takeCalls());
}

TEST_F(GLStateTest, APreparedPolygonDrawsItsArraysThroughTheDevice)
{
    tavPolygonVertex vertex;
    const COGLPolygonData arrays({vertex, vertex, vertex});
    arrays.draw(GL_TRIANGLES);
    const Calls calls = takeCalls();
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(5u, calls.size());
    // The last argument is an address that differs from run to run, so only the text before it is
    // compared.
    const std::string interleaved = "glInterleavedArrays(" + std::to_string(GL_T2F_N3F_V3F) + ", 0, ";
    EXPECT_EQ(interleaved, calls[0].substr(0, interleaved.size()));
    EXPECT_EQ("glDrawArrays(" + std::to_string(GL_TRIANGLES) + ", 0, 3)", calls[1]);
    // The interleaved format switches these three client arrays on, and drawing has to leave them
    // off again for whoever draws next.
    EXPECT_EQ((Calls{call("glDisableClientState", GL_NORMAL_ARRAY), call("glDisableClientState", GL_VERTEX_ARRAY),
                     call("glDisableClientState", GL_TEXTURE_COORD_ARRAY)}),
              Calls(calls.begin() + 2, calls.end()));
}

TEST(GLStateTemplate, AssignmentMarksDirtyOnlyOnChange)
{
    tavStateTemplate<tINT32> state;
    EXPECT_TRUE(state.isUnset());
    EXPECT_FALSE(state.isDirty());
    // The first assignment counts as a change whatever its value, so even 0 makes a fresh state
    // dirty.
    state = 0;
    EXPECT_TRUE(state.isDirty());
    EXPECT_FALSE(state.isUnset());
    EXPECT_EQ(1, state.applyIfDirty());
    // Zero has been applied by now, so assigning it again leaves the state clean.
    state = 0;
    EXPECT_FALSE(state.isDirty());
    state = 4;
    EXPECT_TRUE(state.isDirty());
    EXPECT_EQ(4, state.get());

    // A value given with the flag true starts out both set and dirty, so it is applied without any
    // assignment.
    tavStateTemplate<tINT32> preset(9, true);
    EXPECT_FALSE(preset.isUnset());
    EXPECT_TRUE(preset.isDirty());
}
} // namespace
