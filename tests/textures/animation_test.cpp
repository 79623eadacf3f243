/*
 * Checks the stepping of texture animations and the loading of animation files. The player tests
 * build animations in memory, feed the player chosen time steps and compare frame, left-over time
 * and wrap flag. The file test writes binary records by hand and loads them from the mounted
 * "/tex". The loader hands back a set even for a missing file, and the caller deletes it.
 */
#include "texture_support.h"

#include "graphics/texture_animation.h"

#include <algorithm>
#include <cmath>

using namespace textest;

namespace
{
// Frame i shows region 10 + i, so a region can't be mistaken for a frame index.
tavTextureAnimation makeAnimation(tINT32 mode, std::vector<tFLOAT32> durations)
{
    tavTextureAnimation animation;
    animation.iMode = mode;
    for (size_t i = 0; i < durations.size(); ++i)
    {
        tavTextureAnimationFrame frame;
        frame.iRegion = static_cast<tINT32>(10 + i);
        frame.fDuration = durations[i];
        animation.Frames.push_back(frame);
    }
    return animation;
}

// The frames visited, one step an update, with a '*' where Wrapped rose.
std::string visit(tINT32 mode, size_t frames, tINT32 steps)
{
    tavTextureAnimation animation = makeAnimation(mode, std::vector<tFLOAT32>(frames, 1.0f));
    tavTextureAnimationPlayer player(&animation, 0);
    std::string seen = std::to_string(player.getFrame());
    // Half a frame ahead, so that each later second makes exactly one step.
    player.update(1.5f);
    for (tINT32 i = 0; i < steps; ++i)
    {
        seen += " " + std::to_string(player.getFrame()) + (player.hasWrapped() ? "*" : "");
        player.update(1.0f);
    }
    return seen;
}

// One frame is five 32-bit words, 20 bytes: region, duration as raw float bits, two words left at
// 0 here, and colour.
std::string frameBytes(tUINT32 region, tUINT32 durationBits, tUINT32 colour)
{
    return u32(region) + u32(durationBits) + u32(0) + u32(0) + u32(colour);
}
} // namespace

// Modes 0 and 1 run once, forwards or backwards, then hold the end frame and report a wrap on each
// further step. Modes 2 and 3 loop. Modes 4 and 5 go to and fro, showing each end once and
// reporting the wrap on the step that leaves the starting end again. An unknown mode such as 9
// stays on frame 0.
TEST(TextureAnimationPlayer, EveryModeSteps)
{
    struct Case
    {
        tINT32 mode;
        size_t frames;
        const char* visits;
    } cases[] = {
        {0, 4, "0 1 2 3 3* 3* 3*"},
        {1, 4, "3 2 1 0 0* 0* 0*"},
        {2, 4, "0 1 2 3 0* 1 2"},
        {3, 4, "3 2 1 0 3* 2 1"},
        {4, 4, "0 1 2 3 2 1 0 1* 2 3 2"},
        {5, 4, "3 2 1 0 1 2 3 2* 1 0 1"},
        {4, 1, "0 0 0* 0 0* 0 0*"},
        {9, 4, "0 0 0 0 0 0 0"},
    };
    for (const Case& c : cases)
    {
        std::string expected = c.visits;
        // Each space in the expected text stands for one step, so the length of the run follows
        // from the table.
        tINT32 steps = static_cast<tINT32>(std::count(expected.begin(), expected.end(), ' '));
        EXPECT_EQ(expected, visit(c.mode, c.frames, steps)) << "mode " << c.mode;
    }
}

TEST(TextureAnimationPlayer, CatchUpIsMeasuredByTheStartingFrame)
{
    tavTextureAnimation loop = makeAnimation(2, {0.1f, 0.1f});
    tavTextureAnimationPlayer looping(&loop, 0);
    // 0.25 less 0.1 goes to frame 1, and 0.15 less 0.1 back to frame 0 with a wrap, leaving 0.05.
    looping.update(0.25f);
    EXPECT_EQ(0u, looping.getFrame());
    EXPECT_NEAR(0.05f, looping.getTime(), 1e-6f);
    EXPECT_TRUE(looping.hasWrapped());

    tavTextureAnimation once = makeAnimation(0, {0.1f, 0.1f});
    tavTextureAnimationPlayer playing(&once, 0);
    playing.update(0.25f);
    EXPECT_EQ(1u, playing.getFrame());
    EXPECT_TRUE(playing.hasWrapped());

    tavTextureAnimation uneven = makeAnimation(2, {0.5f, 0.1f});
    tavTextureAnimationPlayer stepping(&uneven, 0);
    // 0.7 less the 0.5 of frame 0 leaves 0.2. That is longer than the 0.1 of frame 1, but the
    // whole update is measured by the 0.5 of the frame it started on, so it stops here.
    stepping.update(0.7f);
    EXPECT_EQ(1u, stepping.getFrame());
    EXPECT_NEAR(0.2f, stepping.getTime(), 1e-6f);
    EXPECT_EQ(11, stepping.getRegion());
}

TEST(TextureAnimationPlayer, BadDurationsAndEmptyAnimationsStayBounded)
{
    // A zero, negative or unset duration shows its frame for one update.
    for (tFLOAT32 duration : {0.0f, -1.0f, std::nanf("")})
    {
        tavTextureAnimation animation = makeAnimation(2, {duration, 1.0f});
        tavTextureAnimationPlayer player(&animation, 0);
        player.update(0.1f);
        EXPECT_EQ(1u, player.getFrame());
    }
    // Tiny durations give up the rest of a long step.
    tavTextureAnimation tiny = makeAnimation(2, {1e-9f, 1e-9f});
    tavTextureAnimationPlayer fast(&tiny, 0);
    // Playing this out would take about ten thousand million steps; the time left must be below
    // one frame, so the rest is dropped.
    fast.update(10.0f);
    EXPECT_LT(fast.getTime(), 1e-9f);
    // Without frames the player shows its default region in white.
    tavTextureAnimation empty = makeAnimation(3, {});
    tavTextureAnimationPlayer player(&empty, 7);
    player.update(1.0f);
    EXPECT_EQ(7, player.getRegion());
    EXPECT_EQ(tavColorRGBA::White, player.getColor());
    EXPECT_FALSE(player.hasWrapped());
}

TEST(TextureAnimationPlayer, StoppedPlayersShowTheirDefault)
{
    tavTextureAnimationPlayer* player = tavTextureAnimationPlayer::create(nullptr, 5);
    EXPECT_TRUE(player->isStopped());
    EXPECT_FALSE(player->hasWrapped());
    EXPECT_EQ(5, player->getRegion());
    EXPECT_EQ(tavColorRGBA::White, player->getColor());

    CTAVTextureAnimationData set;
    tavTextureAnimation* walk = set.addAnimation(2);
    // The set is searched by the checksum of the name, so the id has to be made from the same text
    // that play() is given.
    walk->iID = tavCRC32("walk");
    tavTextureAnimationFrame frame;
    frame.iRegion = 3;
    frame.fDuration = 0.5f;
    frame.Color = tavColorRGBA::Red;
    EXPECT_EQ(1u, set.addFrame(walk, frame));
    // Without a set, play does nothing.
    player->play("walk", 1);
    EXPECT_TRUE(player->isStopped());
    player->setAnimationSet(&set);
    player->play("walk", 1);
    EXPECT_FALSE(player->isStopped());
    EXPECT_EQ(3, player->getRegion());
    EXPECT_EQ(tavColorRGBA::Red, player->getColor());
    // A name the set does not hold stops the running animation and shows the region passed with
    // the call.
    player->play("run", 2);
    EXPECT_TRUE(player->isStopped());
    EXPECT_EQ(2, player->getRegion());
    // The player goes before the set it was given, which lives until the end of the test.
    delete player;
}

TEST_F(TextureTest, AnimationFilesLoadInFileOrder)
{
    // 0.1f, 0.25f and 1.0f.
    std::string three = u32(tavCRC32("pulse")) + std::string(1, '\x04') + u16(3) +
                        frameBytes(0, 0x3DCCCCCD, 0xFFFFFFFF) + frameBytes(1, 0x3E800000, 0x00FF0080) +
                        frameBytes(2, 0x3F800000, 0xFF0000FF);
    ASSERT_EQ(67u, three.size());
    EXPECT_EQ(std::string("\x80\x00\xFF\x00", 4), u32(0x00FF0080));
    // The second "pulse" has no frames at all and still counts as an animation.
    std::string twice = three + u32(tavCRC32("pulse")) + std::string(1, '\x00') + u16(0);
    makeFile("three.dat", three);
    makeFile("twice.dat", twice);
    makeFile("empty.dat", "");
    // The second animation announces two frames but only one follows, so it is dropped and the
    // complete first one is kept.
    makeFile("short.dat", three + u32(tavCRC32("idle")) + std::string(1, '\x02') + u16(2) + frameBytes(0, 0, 0));
    mount();

    // The name is given without its extension; the loader adds ".dat", as the warning further down
    // shows.
    CTAVTextureAnimationData* set = tavLoadTextureAnimations("/tex/three");
    ASSERT_EQ(1u, set->getNumAnimations());
    tavTextureAnimation* pulse = set->findAnimationByName("pulse");
    ASSERT_NE(nullptr, pulse);
    EXPECT_EQ(4, pulse->iMode);
    ASSERT_EQ(3u, pulse->Frames.size());
    EXPECT_FLOAT_EQ(0.25f, pulse->Frames[1].fDuration);
    // The colour word is read from its top byte down: 00, FF, 00 and 80 become 0, 1, 0 and
    // 128/255. In the file the lowest byte comes first.
    EXPECT_EQ(tavColorRGBA(0, 1, 0, 128.0f / 255), pulse->Frames[1].Color);
    EXPECT_EQ(2, pulse->Frames[2].iRegion);
    delete set;

    // The first of two animations with one id is found.
    set = tavLoadTextureAnimations("/tex/twice");
    ASSERT_EQ(2u, set->getNumAnimations());
    EXPECT_EQ(set->getAnimation(0), set->findAnimation(tavCRC32("pulse")));
    // Names are matched with their case.
    EXPECT_EQ(nullptr, set->findAnimationByName("Pulse"));
    delete set;

    for (const char* name : {"/tex/empty", "/tex/missing"})
    {
        set = tavLoadTextureAnimations(name);
        EXPECT_EQ(0u, set->getNumAnimations()) << name;
        delete set;
    }

    set = tavLoadTextureAnimations("/tex/short");
    EXPECT_EQ(1u, set->getNumAnimations());
    EXPECT_TRUE(logged("The texture animation file /tex/short.dat is cut short after 1 animations."));
    delete set;
}

TEST(TextureAnimationManager, MadeOnFirstUse)
{
    // No create call is needed: the first get() makes the manager and the next gives the same one.
    // destroy() keeps it from living on into other tests.
    CTAVTextureAnimationManager* manager = CTAVTextureAnimationManager::get();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, CTAVTextureAnimationManager::get());
    CTAVTextureAnimationManager::destroy();
}
