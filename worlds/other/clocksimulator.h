// World 12: a digital clock of hours, minutes and seconds whose digits come
// from a strip of digit pictures, with a button that advances each counter.
// The pointer buttons paint into a picture of its own beside the clock.
#pragma once

#include "app/matrixgameengineworld.h"
#include "core/tavlib/tavtime.h"

class CTAVTexture;
struct tavImageData;

class ClockSimulator : public CMatrixGameEngineWorld
{
public:
    enum
    {
        eAddHours = 1,
        eAddMinutes = 2,
        eAddSeconds = 3,
        eFirstDigit = 100,
        eLastDigit = 105
    };

    explicit ClockSimulator(tINT32 world);

    void update(tFLOAT32 dt) override;
    void draw() override;
    tINT32 onActivated(tavWidget* widget) override;
    tINT32 onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;

    const tavTimeOfDay& getTime() const { return m_Time; }
    // The digit the widget of the id shows, 0 to 9.
    tUINT32 digitOf(tUINT32 id) const;

    // The picture the pointer paints into and its texture; they outlive the
    // world, and a new clock makes them anew.
    static tavImageData* getPaintImage();
    static CTAVTexture* getPaintTexture();

private:
    void paint();

    CTAVTexture* m_pDigits;
    tavTimeOfDay m_Time;
};
