// The graphics engine on OpenGL: here the redraw pacing and the buffer
// clears of the frame; device state goes through the render-state cache.
#pragma once

#include "graphics/graphics.h"

class COpenGLEngine : public CTAVGraphicsEngine
{
public:
    // The engine singleton when it is an OpenGL engine, else null.
    static COpenGLEngine* get();

    explicit COpenGLEngine(const tavGraphicsEngineParams& params);

    tINT32 getNumLights() const override { return 8; }
    void requestRedraw() override { m_iRedraw = 1; }
    // Sums the steps; once the sum reaches the game timer's minimum step a
    // redraw is due and the sum starts again from 0.
    void advanceFrameTimer(tFLOAT32 dt) override;
    void prepareFrame() override;
    // Clears the buffers the render options ask for; the clear colour and
    // depth reach the device only when they changed.
    void clear() override;
    void drawView() override;

    bool isRedrawDue() const { return m_iRedraw != 0; }
    void clearRedraw() { m_iRedraw = 0; }

protected:
    tINT32 m_iRedraw = 0;
};
