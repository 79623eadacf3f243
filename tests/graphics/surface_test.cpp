/*
 * Checks how a surface hands out pixel buffers, counts its locks, picks its starting blend mode
 * and decides who owns its pixels. A test passes an image to lock, which makes the image fit the
 * surface, and gives the same image back through unlock. Pixels reach a surface by copy, from an
 * image, or by plain pointer, from the caller, and the two ways differ in who frees them. Log
 * capture runs around each test, so that an expected error can be looked up and an unexpected one
 * noticed.
 */
#include "domains/graphics/surface/tavsurface.h"

#include "graphics_support.h"

#include <gtest/gtest.h>

namespace
{
class SurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override { gfxtest::startLogCapture(); }
    void TearDown() override { gfxtest::stopLogCapture(); }
};

TEST_F(SurfaceTest, LockGivesABufferOfTheSurfacesSizeAndKeepsAFittingOne)
{
    CTAVSurface surface(64, 32, tavImageData::eRGBA, nullptr, 0);
    tavImageData image(tavImageData::eRGBA);
    EXPECT_TRUE(surface.lock(image));
    ASSERT_NE(nullptr, image.pPixels);
    EXPECT_EQ(64u, image.iWidth);
    EXPECT_EQ(32u, image.iHeight);
    // Rows are packed without padding: 64 pixels of 4 bytes make 256.
    EXPECT_EQ(256u, image.iStride);
    EXPECT_EQ(1u, image.bOwnsPixels);
    tUINT8* first = image.pPixels;

    // The buffer already fits, so the pointer stays the same, yet the second lock still counts.
    EXPECT_TRUE(surface.lock(image));
    EXPECT_EQ(first, image.pPixels);
    EXPECT_EQ(2, surface.getLockCount());
}

TEST_F(SurfaceTest, LockReplacesABufferOfTheOtherFormat)
{
    CTAVSurface surface(4, 4, tavImageData::eRGB, nullptr, 0);
    tavImageData image(4, 4, tavImageData::eRGBA);
    EXPECT_TRUE(surface.lock(image));
    EXPECT_EQ(tavImageData::eRGB, image.iFormat);
    // 4 pixels of 3 bytes make 12, where the RGBA buffer passed in needed 16.
    EXPECT_EQ(12u, image.iStride);
    EXPECT_EQ(1u, image.bOwnsPixels);
}

TEST_F(SurfaceTest, UnlockCountsDownAndSurvivesOneTooMany)
{
    CTAVSurface surface(2, 2, tavImageData::eRGB, nullptr, 0);
    tavImageData image;
    surface.lock(image);
    surface.lock(image);
    // Unlock answers true just when the count reaches zero: 2 to 1 is false, 1 to 0 is true.
    EXPECT_FALSE(surface.unlock(image));
    EXPECT_EQ(1, surface.getLockCount());
    EXPECT_TRUE(surface.unlock(image));
    EXPECT_EQ(0, surface.getLockCount());
    EXPECT_TRUE(gfxtest::capturedLog().empty());

    // The count stops at 0 instead of going to -1, and the failed check is logged as an error.
    EXPECT_FALSE(surface.unlock(image));
    EXPECT_EQ(0, surface.getLockCount());
    EXPECT_TRUE(gfxtest::logged("Error", "m_Lock.getCount()"));
}

TEST_F(SurfaceTest, BlendModeStartsByFormat)
{
    tavImageData rgba(2, 2, tavImageData::eRGBA);
    CTAVSurface withAlpha(rgba, 0);
    EXPECT_EQ(3, withAlpha.getBlendMode());
    // The setter returns the mode it replaces, here 3, and not the new one.
    EXPECT_EQ(3, withAlpha.setBlendMode(2));
    EXPECT_EQ(2, withAlpha.getBlendMode());

    tavImageData rgb(2, 2, tavImageData::eRGB);
    CTAVSurface opaque(rgb, 0);
    EXPECT_EQ(0, opaque.getBlendMode());
    opaque.setWrapMode(2);
    EXPECT_EQ(2, opaque.getWrapMode());
}

TEST_F(SurfaceTest, CopyingConstructorTakesItsOwnCopyOfThePixels)
{
    tavImageData image(3, 2, tavImageData::eRGB);
    for (tUINT32 i = 0; i < 18; ++i)
        image.pPixels[i] = static_cast<tUINT8>(i * 5);
    CTAVSurface* surface = new CTAVSurface(image, 7);
    // Releasing the source first proves that the surface did not just keep its pointer.
    image.release();
    EXPECT_EQ(3u, surface->getWidth());
    EXPECT_EQ(2u, surface->getHeight());
    EXPECT_EQ(7, surface->getProperty());
    tavImageData view;
    ASSERT_TRUE(surface->getImage(view));
    EXPECT_EQ(9u, view.iStride);
    EXPECT_EQ(0u, view.bOwnsPixels);
    EXPECT_EQ(surface->getPixels(), view.pPixels);
    // Pixel (2, 1) starts at byte 1 * 9 + 2 * 3 = 15. Its third channel is byte 17, filled with 17
    // * 5 = 85.
    EXPECT_EQ(85, view.pixelAt(2, 1)[2]);
    // The surface frees its copy; the sanitizer build reports a leak otherwise.
    delete surface;
}

TEST_F(SurfaceTest, AnImageWithoutPixelsGivesAnEmptySurface)
{
    tavImageData none(tavImageData::eRGBA);
    // The size is claimed without a buffer, so the surface must drop it to 0 x 0 while the blend
    // mode still follows the format.
    none.iWidth = 10;
    none.iHeight = 10;
    CTAVSurface surface(none, 0);
    EXPECT_EQ(0u, surface.getWidth());
    EXPECT_EQ(0u, surface.getHeight());
    EXPECT_EQ(3, surface.getBlendMode());
}

TEST_F(SurfaceTest, CallerPixelsStayTheCallers)
{
    tUINT8 pixels[2 * 2 * 3] = {1, 2, 3};
    {
        CTAVSurface surface(2, 2, tavImageData::eRGB, pixels, 1);
        EXPECT_EQ(pixels, surface.getPixels());
    }
    // The array lives on the stack, so a surface that freed it on destruction would already have
    // failed.
    pixels[0] = 9;

    CTAVSurface empty(2, 2, tavImageData::eRGB, nullptr, 0);
    tavImageData untouched(5, 5, tavImageData::eRGBA);
    tUINT8* before = untouched.pPixels;
    // A failed getImage must leave the pointer, size and ownership of the image as they were.
    EXPECT_FALSE(empty.getImage(untouched));
    EXPECT_EQ(before, untouched.pPixels);
    EXPECT_EQ(5u, untouched.iWidth);
    EXPECT_EQ(1u, untouched.bOwnsPixels);
}
} // namespace
