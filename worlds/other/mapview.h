// World 1, the map view: a demonstration of scrollable, zoomable viewports.
// The game screen's "text", "image" and "preview" widgets each get a
// viewport over their rectangle; the keys and the right button move and
// zoom the last one made, and a drag scrolls a viewport's content.
#pragma once

#include "app/matrixgameengineworld.h"

class CTAVTexture;
class tavGUIViewportArea;

class CMapViewWorld : public CMatrixGameEngineWorld
{
public:
    explicit CMapViewWorld(tINT32 world);

    void setState(tINT32 state, tINT32 parameter) override;
    void update(tFLOAT32 dt) override;

    // The viewport the controls act on; null until the game screen built one.
    static tavGUIViewportArea* getCurrentViewport();

private:
    tavGUIViewportArea* addViewport(tavWidget* root, tavWidget* over, tavWidget* content);
    void control(tavGUIViewportArea* viewport);

    CTAVTexture* m_pTexture;
};
