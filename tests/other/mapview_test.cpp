/*
 * Checks that entering the playing state of CMapViewWorld adds three viewports to the play screen
 * and makes the last one current. The fixture only builds the world and runs one frame; the test
 * sets the state itself.
 */
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "gui/viewport.h"
#include "tests/support/worldfixture.h"
#include "worlds/other/mapview.h"

#include <gtest/gtest.h>

namespace
{
class MapViewTest : public WorldTest
{
protected:
    MapViewTest() : WorldTest(1) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        m_pWorld = dynamic_cast<CMapViewWorld*>(makeWorld());
        ASSERT_NE(m_pWorld, nullptr);
        frame();
    }

    CMapViewWorld* m_pWorld = nullptr;
};
} // namespace

// Playing builds a viewport over each of the three widgets; the last one,
// over the preview, is the one the controls move.
TEST_F(MapViewTest, PlayingFramesTheTextTheMapAndThePreviewInViewports)
{
    EXPECT_EQ(CMapViewWorld::getCurrentViewport(), nullptr);
    m_pWorld->setState(CMatrixGameEngineWorld::eStatePlaying, 1);
    tavWidget* root = CTAVGUI::get()->getRoot();
    ASSERT_EQ(root, m_pWorld->getScreenRoot(2));
    std::vector<tavGUIViewportArea*> viewports;
    for (tINT32 i = 0; i < root->getChildCount(); ++i)
    {
        // The cast skips the other widgets and keeps the child order, which the indices 1 and 2
        // below depend on.
        if (tavGUIViewportArea* viewport = dynamic_cast<tavGUIViewportArea*>(root->getChild(i)))
            viewports.push_back(viewport);
    }
    ASSERT_EQ(viewports.size(), 3u);
    EXPECT_EQ(CMapViewWorld::getCurrentViewport(), viewports[2]);
    tavRect map, image;
    // The map's viewport must share its left and bottom edges with the widget named "image".
    viewports[1]->getRect(map);
    root->findChildByName("image")->getRect(image);
    EXPECT_EQ(map.left, image.left);
    EXPECT_EQ(map.bottom, image.bottom);
}
