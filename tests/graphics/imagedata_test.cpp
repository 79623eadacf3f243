/*
 * Exercises the pixel block type on its own, without files or parsers. Most tests fill a small
 * image with counting bytes, so that an expected value can be worked out from its position and a
 * wrong row, channel or stride shows at once. Together they fix who owns the pixels, how the
 * stride is derived, what a refused operation leaves behind, and how alpha is added, dropped or
 * merged. Mismatched merges end the process, so they are tested as death tests.
 */
#include "domains/graphics/surface/imagedata.h"

#include "platform/wintel32/debugoutput.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
// Checked at compile time: two images holding the same owned block would both release it.
static_assert(!std::is_copy_constructible<tavImageData>::value, "a pixel block has one owner");
static_assert(!std::is_copy_assignable<tavImageData>::value, "a pixel block has one owner");

// Fills every byte with its own index, so rows and channels are told apart.
void fillCounting(tavImageData& image)
{
    // Covers stride times height, so padding would be numbered too. Values wrap after 255, which
    // the small images here do not reach.
    for (tUINT32 i = 0; i < image.iStride * image.iHeight; ++i)
        image.pPixels[i] = static_cast<tUINT8>(i);
}

TEST(ImageData, ConstructorsOwnOnlyWhatTheyAllocate)
{
    tavImageData empty(tavImageData::eRGBA);
    EXPECT_EQ(0u, empty.iWidth);
    EXPECT_EQ(0u, empty.iHeight);
    EXPECT_EQ(nullptr, empty.pPixels);
    EXPECT_EQ(0u, empty.bOwnsPixels);
    EXPECT_TRUE(empty.hasAlpha());

    tavImageData allocated(5, 3, tavImageData::eRGB);
    EXPECT_NE(nullptr, allocated.pPixels);
    // Five pixels of three bytes: rows are packed, not padded to a multiple of four.
    EXPECT_EQ(15u, allocated.iStride);
    EXPECT_EQ(1u, allocated.bOwnsPixels);

    tUINT8 caller[64] = {};
    {
        // The stride of 32 is the caller's, twice the 16 bytes that four pixels need; two such
        // rows fill the 64-byte array exactly.
        tavImageData wrapped(4, 2, tavImageData::eRGBA, 32, caller);
        EXPECT_EQ(0u, wrapped.bOwnsPixels);
        // Release must only drop the pointer here. The array lives on the stack and cannot be
        // freed.
        wrapped.release();
        EXPECT_EQ(nullptr, wrapped.pPixels);
    }
    // Still the caller's: writing it is fine under the sanitizer.
    caller[63] = 1;

    tavImageData rgba(64, 32, tavImageData::eRGBA);
    EXPECT_EQ(256u, rgba.iStride);
    rgba.release();
    EXPECT_EQ(nullptr, rgba.pPixels);
    EXPECT_EQ(0u, rgba.bOwnsPixels);
}

TEST(ImageData, FormatsOtherThanOneAreRgb)
{
    tavImageData odd(2, 2, 7);
    // Format 7 is handled as three bytes per pixel, so two pixels make a row of 6.
    EXPECT_EQ(6u, odd.iStride);
    EXPECT_FALSE(odd.hasAlpha());
}

TEST(ImageData, AllocationBeyondThirtyTwoBitsIsRefused)
{
    tavImageData huge(tavImageData::eRGBA);
    // The size would be 2^34 bytes, which wraps to 0 in 32 bits and would pass for a tiny request.
    EXPECT_EQ(nullptr, huge.allocate(65536, 65536, tavImageData::eRGBA));
    // With no rows the total is zero, but the row itself, 0x7FFFFFFF * 3 bytes, already exceeds 32
    // bits.
    EXPECT_EQ(nullptr, huge.allocate(0x7FFFFFFF, 0, tavImageData::eRGB));
    EXPECT_EQ(nullptr, huge.pPixels);
    EXPECT_EQ(0u, huge.iWidth);
}

TEST(ImageData, GetAndSetPixelStayInsideTheImage)
{
    tavImageData image(3, 2, tavImageData::eRGBA);
    fillCounting(image);
    tavColorRGBA out(0.5f, 0.5f, 0.5f, 0.5f);
    // One step beyond each of the four edges of the 3x2 image.
    const tINT32 outside[][2] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
    for (const auto& p : outside)
    {
        EXPECT_FALSE(image.getPixel(out, p[0], p[1]));
        EXPECT_FALSE(image.setPixel(tavColorRGBA::Red, p[0], p[1]));
    }
    // A refused read leaves the caller's colour as it was.
    EXPECT_EQ(tavColorRGBA(0.5f, 0.5f, 0.5f, 0.5f), out);

    ASSERT_TRUE(image.getPixel(out, 1, 1));
    // A row is 12 bytes, so pixel (1, 1) starts at 12 + 4 = 16 and holds the bytes 16 to 19.
    EXPECT_EQ(tavColorRGBA(16 / 255.0f, 17 / 255.0f, 18 / 255.0f, 19 / 255.0f), out);

    EXPECT_TRUE(image.setPixel(tavColorRGBA(0.999f, 0.5f, 0.0f, 1.0f), 2, 0));
    const tUINT8* pixel = image.pixelAt(2, 0);
    // Channels are cut, not rounded: 0.999 * 255 = 254.7 gives 254, and 0.5 * 255 = 127.5 gives
    // 127.
    EXPECT_EQ(254, pixel[0]);
    EXPECT_EQ(127, pixel[1]);
    EXPECT_EQ(0, pixel[2]);
    EXPECT_EQ(255, pixel[3]);

    tavImageData rgb(1, 1, tavImageData::eRGB);
    EXPECT_TRUE(rgb.setPixel(tavColorRGBA(0.2f, 0.4f, 0.6f, 0.0f), 0, 0));
    ASSERT_TRUE(rgb.getPixel(out, 0, 0));
    // An image without alpha reads back as opaque, although the colour written had alpha 0.
    EXPECT_FLOAT_EQ(1.0f, out.a);
    EXPECT_EQ(51, rgb.pPixels[0]);
}

TEST(ImageData, FlipRowsSwapsOuterRowsAndKeepsTheMiddle)
{
    tavImageData one(2, 1, tavImageData::eRGB);
    fillCounting(one);
    one.flipRows();
    for (tUINT32 i = 0; i < 6; ++i)
        EXPECT_EQ(i, one.pPixels[i]);

    tavImageData three(1, 3, tavImageData::eRGB);
    fillCounting(three);
    three.flipRows();
    // Rows are three bytes long: the first and last trade places and the middle one stays.
    const tUINT8 expected[] = {6, 7, 8, 3, 4, 5, 0, 1, 2};
    for (tUINT32 i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], three.pPixels[i]);
}

TEST(ImageData, CopyConvertAddsOrDropsAlphaWithEachSidesStride)
{
    // The second row begins at index 8. Stepping by the packed three bytes would read the zeros of
    // the padding instead of 40, 50, 60.
    tUINT8 source[2 * 8] = {10, 20, 30, 0, 0, 0, 0, 0, 40, 50, 60};
    // Rows padded to 8 bytes on the source side.
    tavImageData rgb(1, 2, tavImageData::eRGB, 8, source);
    tavImageData rgba(1, 2, tavImageData::eRGBA);
    rgba.copyConvert(rgb);
    const tUINT8 wide[] = {10, 20, 30, 255, 40, 50, 60, 255};
    for (tUINT32 i = 0; i < 8; ++i)
        EXPECT_EQ(wide[i], rgba.pPixels[i]);

    // An alpha other than 255 tells the two copies apart: going to RGB drops it, while RGBA to
    // RGBA must carry the 99 over.
    rgba.pPixels[3] = 99;
    tavImageData back(1, 2, tavImageData::eRGB);
    back.copyConvert(rgba);
    const tUINT8 narrow[] = {10, 20, 30, 40, 50, 60};
    for (tUINT32 i = 0; i < 6; ++i)
        EXPECT_EQ(narrow[i], back.pPixels[i]);

    tavImageData same(1, 2, tavImageData::eRGBA);
    same.copyConvert(rgba);
    EXPECT_EQ(99, same.pPixels[3]);
}

TEST(ImageData, MergeTakesColourFromOneAndAlphaFromTheOther)
{
    tavImageData colour(2, 2, tavImageData::eRGB);
    fillCounting(colour);
    tavImageData grey(2, 2, tavImageData::eRGB);
    // Starts at 100 so that no grey byte equals a colour byte, which run from 0 to 11.
    for (tUINT32 i = 0; i < 12; ++i)
        grey.pPixels[i] = static_cast<tUINT8>(100 + i);

    tavImageData merged;
    EXPECT_EQ(&merged, &merged.merge(colour, grey));
    ASSERT_EQ(tavImageData::eRGBA, merged.iFormat);
    for (tUINT32 y = 0; y < 2; ++y)
    {
        for (tUINT32 x = 0; x < 2; ++x)
        {
            const tUINT8* pixel = merged.pixelAt(x, y);
            const tUINT8* from = colour.pixelAt(x, y);
            EXPECT_EQ(from[0], pixel[0]);
            EXPECT_EQ(from[1], pixel[1]);
            EXPECT_EQ(from[2], pixel[2]);
            // Alpha is the first byte of the grey pixel: pixel (1, 0) holds 103, 104, 105 and
            // yields 103.
            EXPECT_EQ(grey.pixelAt(x, y)[0], pixel[3]);
        }
    }
}

TEST(ImageDataDeathTest, MismatchedMergesAndAlphaSourcesHalt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    installWintel32DebugOutput();
    tavImageData colour(2, 2, tavImageData::eRGB);
    // Each of these two differs from the 2x2 image in one dimension only, so the width and height
    // checks are reached separately.
    tavImageData narrow(1, 2, tavImageData::eRGB);
    tavImageData low(2, 1, tavImageData::eRGB);
    tavImageData merged;
    EXPECT_EXIT(merged.merge(colour, narrow), ::testing::ExitedWithCode(3), "opaque.iWidth == alpha.iWidth");
    EXPECT_EXIT(merged.merge(colour, low), ::testing::ExitedWithCode(3), "opaque.iHeight == alpha.iHeight");
    EXPECT_EXIT(colour.setAlphaFrom(colour), ::testing::ExitedWithCode(3), "iFormat == eRGBA");
    tavImageData rgba(2, 2, tavImageData::eRGBA);
    EXPECT_EXIT(rgba.setAlphaFrom(narrow), ::testing::ExitedWithCode(3), "iWidth == alpha.iWidth");
    EXPECT_EXIT(rgba.setAlphaFrom(low), ::testing::ExitedWithCode(3), "iHeight == alpha.iHeight");
}
} // namespace
