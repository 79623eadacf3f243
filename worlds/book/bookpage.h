// One page of the picture book, loaded from its folder "book/<n>": the
// picture, the text of "en.dat", the animations of the first screen of the
// design "anim" (optional) and the voice-over "vo_en".
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"

#include <string>

class CAudioDataSource;
class CTAVDrawSurface;
class CTAVTexture;
class GUIDesign;
class tavWidget;

class CBookPage
{
public:
    // Takes the picture; reads the rest from the folder. The voice is a
    // scenario sample: the page must go before the scenario changes.
    CBookPage(CTAVTexture* texture, tUINT32 folder);
    ~CBookPage();
    CBookPage(const CBookPage&) = delete;
    CBookPage& operator=(const CBookPage&) = delete;

    // The picture over the image rectangle, the text on its surround over
    // the text rectangle, then the animations at the picture's corner.
    void draw(CTAVDrawSurface* surface, const tavRect& image, const tavRect& text, CTAVTexture* surround) const;
    // Runs the animations; one that has ended goes back to "idle".
    void updateAnimation(tFLOAT32 dt);
    // A press at the point of the picture plays "play" on the animation
    // under it.
    void pressAnimation(const tavPoint2i& point);
    void playVoice() const;

    CTAVTexture* getTexture() const { return m_pTexture; }
    const std::string& getText() const { return m_Text; }
    tavWidget* getAnimation() const { return m_pAnimation; }
    CAudioDataSource* getVoice() const { return m_pVoice; }

private:
    void readText(const std::string& path);
    void playOnEveryImage(const char* name, bool endedOnly);

    CTAVTexture* m_pTexture;
    std::string m_Text;
    GUIDesign* m_pAnimationDesign = nullptr;
    tavWidget* m_pAnimation = nullptr;
    CAudioDataSource* m_pVoice = nullptr;
};

// The page of the folder, or null when its picture cannot be loaded.
CBookPage* loadBookPage(tUINT32 folder);
