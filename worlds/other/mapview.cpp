/*
 * Lays viewports over up to three named widgets of the playing screen and steers one of them from
 * the keys and the pointer. setState builds them when play starts, and each addViewport call
 * overwrites one file-wide pointer, which update then hands to control. That pointer is shared by
 * the whole class rather than held per object, so constructing another world clears it.
 */
#include "worlds/other/mapview.h"

#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/guiparams.h"
#include "gui/viewport.h"
#include "gui/widgets.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"

namespace
{
tavGUIViewportArea* s_pCurrentViewport = nullptr;
} // namespace

CMapViewWorld::CMapViewWorld(tINT32 world) : CMatrixGameEngineWorld(world), m_pTexture(nullptr)
{
    // A viewport of an earlier map view went with its screen.
    s_pCurrentViewport = nullptr;
}

tavGUIViewportArea* CMapViewWorld::getCurrentViewport()
{
    return s_pCurrentViewport;
}

// The new viewport takes the controls over from the one before, so the order of the calls in
// setState decides which one responds: the preview if that widget is found, else the image, else
// the text.
tavGUIViewportArea* CMapViewWorld::addViewport(tavWidget* root, tavWidget* over, tavWidget* content)
{
    tavRect rect;
    over->getRect(rect);
    tavGUIViewportArea* viewport = CTAVGUI::get()->createViewportArea(rect, tavGUIViewportParams(content), 1);
    viewport->setCallbackHandler(nullptr, 0);
    root->addChild(viewport);
    s_pCurrentViewport = viewport;
    return viewport;
}

void CMapViewWorld::setState(tINT32 state, tINT32 parameter)
{
    CMatrixGameEngineWorld::setState(state, parameter);
    tavWidget* root = m_pScreenRoots[2];
    if (state != eStatePlaying || !root)
        return;
    CTAVGUI* gui = CTAVGUI::get();
    if (tavWidget* text = root->findChildByName("text"))
    {
        tavGUIStaticText* words = gui->createStaticText(0, 0, 0, 0, tavGUITextParams("", tavColorRGBA::White), 1);
        words->setText("lots of text will go here");
        addViewport(root, text, words);
    }
    if (tavWidget* image = root->findChildByName("image"))
    {
        CTAVTexture* map = CTAVTextureManager::get()->loadTextureForScenario("game/ldn1");
        tavGUIStaticImage* picture = gui->createStaticImage(0, 0, tavGUIImageParams(map, 0), 1);
        addViewport(root, image, picture);
    }
    m_pTexture = CTAVTextureManager::get()->loadTextureForScenario("game/london");
    if (tavWidget* preview = root->findChildByName("preview"))
        addViewport(root, preview, nullptr);
}

void CMapViewWorld::control(tavGUIViewportArea* viewport)
{
    CTAVInputManager* input = CTAVInputManager::get();
    if (tavPointerState.m_bRightPressed)
        viewport->scrollTo(0, 0);
    if (input->wasKeyPressed(32))
        viewport->animateTo(tavRect{0, 50, 0, 50});
    if (input->wasKeyPressed(13))
        viewport->animateTo(tavRect{0, 1250, 0, 1250});
    const struct
    {
        tavInputKeyCode key;
        bool by;
        tFLOAT32 value;
    } zooms[] = {{'5', false, 5.0f}, {'4', false, 2.0f}, {'3', false, 1.0f}, {'1', true, 2.0f}, {'2', true, 0.5f}};
    // Keys pressed in the same frame all apply, in table order. '3' passes 1.0 to zoomTo as an
    // absolute zoom, while '2' passes 0.5 to zoomBy, relative to the present one.
    for (const auto& zoom : zooms)
    {
        if (!input->wasKeyPressed(zoom.key))
            continue;
        // -1 for the second axis: the same as the first.
        if (zoom.by)
            viewport->zoomBy(zoom.value, -1.0f);
        else
            viewport->zoomTo(zoom.value, -1.0f);
    }
    if (input->wasKeyPressed('0'))
        viewport->fitContent();
}

void CMapViewWorld::update(tFLOAT32 dt)
{
    CMatrixGameEngineWorld::update(dt);
    // The pointer is still null when the screen had none of the three widgets; the keys then do
    // nothing.
    if (m_iState == eStatePlaying && s_pCurrentViewport)
        control(s_pCurrentViewport);
}
