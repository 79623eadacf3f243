/*
 * Checks how the graphics engine routes primitives: opaque ones reach the drawing hooks at once,
 * while translucent ones wait in an alpha queue until a flush, or a full queue, draws them
 * farthest first. RecordingEngine overrides those hooks and appends a text per call to drawn, from
 * which the tests read the order back. The fixture registers it as the engine singleton before
 * init and destroys it after each test. Helpers that count deletions show who frees queued entries
 * and platform data. Bounds, corner colours and point arithmetic are tested without an engine.
 */
#include "core/helpers/tavlog.h"
#include "graphics/graphics.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Draws nothing; notes what it was asked to draw, spheres by their x place.
class RecordingEngine : public CTAVGraphicsEngine
{
public:
    explicit RecordingEngine(const tavGraphicsEngineParams& params) : CTAVGraphicsEngine(params) {}

    void drawCuboidNow(const tavPrimitiveCuboid& cuboid, const tavMatrix43& transform) override
    {
        drawn.push_back("cuboid");
    }
    void drawSphereNow(const tavPrimitiveSphere& sphere, const tavMatrix43& transform) override
    {
        // The cast drops the fraction, so tests place spheres at whole x values to tell them
        // apart.
        drawn.push_back("sphere " + std::to_string(static_cast<int>(transform.getTranslation().x)));
    }
    void drawPolygonNow(const tavPrimitivePolygon& polygon, const tavMatrix43& transform) override
    {
        drawn.push_back("polygon");
    }
    // Writes the inherited view index directly, so a test can queue primitives while another view
    // is current.
    void setCurrentView(tINT32 view) { m_iCurrentView = view; }

    std::vector<std::string> drawn;
};

// Counts how often it is deleted.
class CountedData : public CPlatformData
{
public:
    explicit CountedData(int& deletions) : m_Deletions(deletions) {}
    ~CountedData() override { ++m_Deletions; }

private:
    // Refers to a counter in the test, which must outlive this object because the destructor
    // writes to it.
    int& m_Deletions;
};

// An entry that counts its own deletion.
class CountedEntry : public CTAVAlphaSortData
{
public:
    explicit CountedEntry(int& deletions) : CTAVAlphaSortData(tavColorRGBA::White), m_Deletions(deletions) {}
    ~CountedEntry() override { ++m_Deletions; }

private:
    int& m_Deletions;
};

// Builds a pure translation. Most sorting tests pass z -10, level with the eye at (0, 0, -10), so
// a sphere's distance is simply the size of its x.
tavMatrix43 at(tFLOAT32 x, tFLOAT32 y = 0.0f, tFLOAT32 z = 0.0f)
{
    tavMatrix43 m;
    m.setTranslation(tavPoint3f{x, y, z});
    return m;
}

// An entry that, when drawn, queues translucent spheres at x 1, 2, ... of its own.
class QueueingEntry : public CTAVAlphaSortData
{
public:
    QueueingEntry(CTAVGraphicsEngine& engine, int spheres)
        : CTAVAlphaSortData(tavColorRGBA::White), m_Engine(engine), m_iSpheres(spheres)
    {
    }
    void draw() override
    {
        for (int i = 1; i <= m_iSpheres; ++i)
            m_Engine.drawSphere(tavGfxSphere(), at(static_cast<tFLOAT32>(i), 0.0f, -10.0f));
    }

private:
    CTAVGraphicsEngine& m_Engine;
    int m_iSpheres;
};

class PrimitiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavGraphicsEngineParams params;
        // Kept small so that a fifth translucent primitive already overflows the queue.
        params.translucentCapacity = 4;
        m_pEngine = new RecordingEngine(params);
        CTAVGraphicsEngine::create(params, m_pEngine);
        m_pEngine->init();
    }
    void TearDown() override
    {
        CTAVGraphicsEngine::destroy();
        CTAVTextureManager::destroy();
    }

    void translucent() { m_pEngine->setColor(tavColorRGBA(1.0f, 1.0f, 1.0f, 0.5f)); }

    RecordingEngine* m_pEngine = nullptr;
};
} // namespace

TEST(PrimitiveBounds, BoxesSpheresAndPolygons)
{
    tavGfxCuboid box(tavPoint3f{-5, -5, -5}, tavPoint3f{5, 5, 5});
    // Starts away from the expected 0, so a centre that was never written would fail.
    tavPoint3f centre{9, 9, 9};
    tFLOAT32 radius = 0.0f;
    box.getBoundingSphere(centre, radius);
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    // The corner (5, 5, 5) lies sqrt(25 + 25 + 25) from the centre, about 8.66.
    EXPECT_FLOAT_EQ(radius, std::sqrt(75.0f));

    tavGfxSphere sphere(2.0f);
    tavPoint3f low;
    tavPoint3f high;
    sphere.getBounds(low, high);
    EXPECT_FLOAT_EQ(low.y, -2.0f);
    EXPECT_FLOAT_EQ(high.z, 2.0f);

    tavGfxPolygon polygon;
    polygon.getBounds(low, high);
    // Without vertices the bounds stay inverted, low above high, so the first vertex added would
    // replace both.
    EXPECT_EQ(low.x, FLT_MAX);
    EXPECT_EQ(high.z, -FLT_MAX);
    // Every x is negative, which catches a maximum that wrongly starts from 0. The points span x
    // -3 to -1 and y 1 to 3, giving the centre (-2, 2).
    for (tFLOAT32 x : {-3.0f, -1.0f, -2.0f})
    {
        tavPolygonVertex vertex;
        vertex.x = x;
        vertex.y = -x;
        polygon.m_Vertices.push_back(vertex);
    }
    polygon.getBounds(low, high);
    EXPECT_FLOAT_EQ(low.x, -3.0f);
    EXPECT_FLOAT_EQ(high.x, -1.0f);
    EXPECT_LT(high.x, 0.0f);
    polygon.getBoundingSphere(centre, radius);
    EXPECT_FLOAT_EQ(centre.x, -2.0f);
    EXPECT_FLOAT_EQ(centre.y, 2.0f);
}

TEST(PrimitiveColours, ACuboidSetsAllTwentyFourCorners)
{
    tavGfxCuboid box;
    EXPECT_EQ(box.m_Faces[3].colors[2], tavColorRGBA::White);
    EXPECT_FLOAT_EQ(box.m_Faces[5].u1, 1.0f);
    box.setColor(tavColorRGBA(0.25f, 0.5f, 0.75f, 0.5f));
    for (const tavCuboidFace& face : box.m_Faces)
        for (const tavColorRGBA& corner : face.colors)
            EXPECT_EQ(corner, tavColorRGBA(0.25f, 0.5f, 0.75f, 0.5f));
}

TEST_F(PrimitiveTest, TranslucentSpheresAreDrawnFarthestFirst)
{
    translucent();
    for (tFLOAT32 distance : {1.0f, 5.0f, 3.0f})
        m_pEngine->drawSphere(tavGfxSphere(1.0f), at(distance, 0.0f, -10.0f));
    // Nothing may reach the drawing hooks before the flush.
    EXPECT_TRUE(m_pEngine->drawn.empty());
    m_pEngine->flushAlphaSorted();
    EXPECT_EQ(m_pEngine->drawn, (std::vector<std::string>{"sphere 5", "sphere 3", "sphere 1"}));
    EXPECT_TRUE(m_pEngine->getAlphaQueue().isEmpty());
}

TEST_F(PrimitiveTest, EntriesOfOneDepthKeepTheirOrderAndAnEntryMayFillTheQueueAsItIsDrawn)
{
    translucent();
    // All three lie 3 away from the eye, so the sort has to be stable to keep 3, -3, 3.
    for (tFLOAT32 x : {3.0f, -3.0f, 3.0f})
        m_pEngine->drawSphere(tavGfxSphere(), at(x, 0.0f, -10.0f));
    // Nearest of all: drawn last, it queues six spheres into a queue of four.
    m_pEngine->queueAlphaEntry(new QueueingEntry(*m_pEngine, 6));
    m_pEngine->flushAlphaSorted();
    // The flush empties the queue before the last entry draws. That entry's spheres 1 to 4 fill it
    // again, sphere 5 forces them out as 4, 3, 2, 1, and 5 and 6 stay for the next flush.
    EXPECT_EQ(m_pEngine->drawn, (std::vector<std::string>{"sphere 3", "sphere -3", "sphere 3", "sphere 4", "sphere 3",
                                                          "sphere 2", "sphere 1"}));
    m_pEngine->flushAlphaSorted();
    EXPECT_EQ(m_pEngine->drawn.size(), 9u);
    EXPECT_EQ(m_pEngine->drawn[7], "sphere 6");
    EXPECT_EQ(m_pEngine->drawn[8], "sphere 5");
}

TEST_F(PrimitiveTest, TheDepthIsMeasuredFromViewZerosEyeInEveryView)
{
    m_pEngine->setViewLayout(2, 0);
    CTAVCamera other(tavPoint3f{100.0f, 0.0f, 0.0f}, tavPoint3f{0.0f, 0.0f, 0.0f});
    m_pEngine->setViewCamera(1, other);
    m_pEngine->setCurrentView(1);
    translucent();
    // From view 0 the two spheres are 90 and 20 away; from view 1's eye at x 100 they are about 14
    // and 120 away, which would reverse the order.
    m_pEngine->drawSphere(tavGfxSphere(), at(90.0f, 0.0f, -10.0f));
    m_pEngine->drawSphere(tavGfxSphere(), at(-20.0f, 0.0f, -10.0f));
    m_pEngine->flushAlphaSorted();
    // From (0, 0, -10) the sphere at x 90 is farther; from view 1's eye it is nearer.
    EXPECT_EQ(m_pEngine->drawn, (std::vector<std::string>{"sphere 90", "sphere -20"}));
}

TEST_F(PrimitiveTest, AFullQueueIsDrawnBeforeItTakesTheNextEntry)
{
    translucent();
    for (tFLOAT32 distance : {1.0f, 4.0f, 2.0f, 3.0f, 9.0f, 7.0f})
        m_pEngine->drawSphere(tavGfxSphere(), at(distance, 0.0f, -10.0f));
    // No flush was called: the fifth sphere, at 9, found four entries waiting and had them drawn
    // first. It then waits with the sphere at 7.
    EXPECT_EQ(m_pEngine->drawn, (std::vector<std::string>{"sphere 4", "sphere 3", "sphere 2", "sphere 1"}));
    EXPECT_EQ(m_pEngine->getAlphaQueue().getCount(), 2);
    m_pEngine->flushAlphaSorted();
    EXPECT_EQ(m_pEngine->drawn.size(), 6u);
    EXPECT_EQ(m_pEngine->drawn[4], "sphere 9");
    EXPECT_EQ(m_pEngine->drawn[5], "sphere 7");
}

TEST_F(PrimitiveTest, ACuboidIsQueuedWhenItsOwnColourOrTheCurrentOneIsTranslucent)
{
    tavGfxCuboid box;
    m_pEngine->setColor(tavColorRGBA::White);
    m_pEngine->drawCuboid(box, tavMatrix43());
    EXPECT_EQ(m_pEngine->drawn, std::vector<std::string>{"cuboid"});
    // Just below 1, to show that even slight translucency sends the cuboid to the queue.
    m_pEngine->setColor(tavColorRGBA(1.0f, 1.0f, 1.0f, 0.99f));
    m_pEngine->drawCuboid(box, tavMatrix43());
    EXPECT_EQ(m_pEngine->getAlphaQueue().getCount(), 1);
    // Now the box itself is translucent and the current colour opaque; either one is enough to
    // queue it.
    box.setAlpha(0.5f);
    m_pEngine->setColor(tavColorRGBA::White);
    m_pEngine->drawCuboid(box, tavMatrix43());
    EXPECT_EQ(m_pEngine->drawn.size(), 1u);
    EXPECT_EQ(m_pEngine->getAlphaQueue().getCount(), 2);
}

TEST_F(PrimitiveTest, APolygonWithAnAlphaTextureIsQueuedEvenInAnOpaqueColour)
{
    CTAVTexture texture(new CTAVSurface(4, 4, tavImageData::eRGBA, nullptr, 0));
    // Set by hand, since the surface gets no pixel data here; the flag decides the route, not the
    // texels.
    texture.setHasAlpha(true);
    tavGfxPolygon polygon;
    polygon.m_pTexture = &texture;
    m_pEngine->setColor(tavColorRGBA::White);
    m_pEngine->drawPolygon(polygon, tavMatrix43());
    EXPECT_TRUE(m_pEngine->drawn.empty());
    texture.setHasAlpha(false);
    m_pEngine->drawPolygon(polygon, tavMatrix43());
    EXPECT_EQ(m_pEngine->drawn, std::vector<std::string>{"polygon"});
    m_pEngine->flushAlphaSorted();
    // One polygon was drawn directly, the other from the queue. Clearing the flag afterwards did
    // not remove the entry already waiting.
    EXPECT_EQ(m_pEngine->drawn.size(), 2u);
}

TEST_F(PrimitiveTest, AnEntryDrawsInItsOwnColour)
{
    tavColorRGBA queued(0.2f, 0.4f, 0.6f, 0.5f);
    m_pEngine->setColor(queued);
    m_pEngine->drawSphere(tavGfxSphere(), tavMatrix43());
    // Changed between queueing and flushing, so an entry drawn in the current colour would show up
    // as red. The flush leaves the entry's own colour set on the engine.
    m_pEngine->setColor(tavColorRGBA::Red);
    m_pEngine->flushAlphaSorted();
    tavColorRGBA current;
    m_pEngine->getColor(current);
    EXPECT_EQ(current, queued);
}

TEST_F(PrimitiveTest, QueuedCopiesDoNotOwnThePolygonsPlatformData)
{
    int deletions = 0;
    {
        tavGfxPolygon polygon;
        // The polygon owns this data and deletes it at the end of the scope. A queued copy that
        // also owned it would raise the count during the flush, before the polygon is gone.
        polygon.m_pPlatformData = new CountedData(deletions);
        translucent();
        m_pEngine->drawPolygon(polygon, tavMatrix43());
        m_pEngine->flushAlphaSorted();
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST_F(PrimitiveTest, EntriesAreFreedOnceDrawnAndWhenTheEngineGoes)
{
    int deletions = 0;
    m_pEngine->queueAlphaEntry(new CountedEntry(deletions));
    m_pEngine->queueAlphaEntry(new CountedEntry(deletions));
    m_pEngine->flushAlphaSorted();
    EXPECT_EQ(deletions, 2);
    // Left in the queue on purpose, so that destroying the engine has to free it.
    m_pEngine->queueAlphaEntry(new CountedEntry(deletions));
    // m_pEngine must not be used after this; TearDown goes through the singletons and does not
    // touch the pointer.
    CTAVGraphicsEngine::destroy();
    EXPECT_EQ(deletions, 3);
}

TEST(PointOperations, DistancesAndLerp)
{
    tavPoint3f a{1, 2, 3};
    tavPoint3f b{4, 6, 3};
    // The differences are 3, 4 and 0, so the squares add up to 25 and the distance is 5.
    EXPECT_FLOAT_EQ(a.distanceSquared(b), 25.0f);
    EXPECT_FLOAT_EQ(a.distance(b), 5.0f);
    tavPoint3f mid = a.lerp(b, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2.5f);
    EXPECT_FLOAT_EQ(mid.y, 4.0f);
}

TEST_F(PrimitiveTest, TextWithoutAFontOnlyReportsItsDeprecation)
{
    // This fixture does not capture the log by itself, so the capture is limited to the one call
    // under test.
    tavtest::startLogCapture();
    m_pEngine->drawText2D("hello", 10, 20, tavFontTextOptions());
    tavtest::stopLogCapture();
    const std::vector<std::string>& texts = tavtest::capturedLog();
    ASSERT_EQ(texts.size(), 1u);
    // The message is matched in two parts, leaving whatever stands between them unchecked.
    EXPECT_NE(texts[0].find("This function (graphics/overlays.cpp, "), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(") has been deprecated on this platform."), std::string::npos);
    EXPECT_TRUE(m_pEngine->drawn.empty());
}
