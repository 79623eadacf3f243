// Texture animations: named sequences of frames, each a region of a texture
// shown for a time in a colour. Sets come from one binary file each; a player
// runs one animation of a set in one of six modes.
#pragma once

#include "core/gamecode/engine.h"
#include "graphics/gfx_colors.h"

#include <memory>
#include <string>
#include <vector>

struct tavTextureAnimationFrame
{
    tINT32 iRegion = 0;
    tFLOAT32 fDuration = 0.0f;
    tavColorRGBA Color;
};

struct tavTextureAnimation
{
    enum tMode
    {
        eOnceForward = 0,
        eOnceBackward = 1,
        eLoopForward = 2,
        eLoopBackward = 3,
        ePingPong = 4,
        ePingPongFromEnd = 5
    };

    // The CRC-32 of the animation's name.
    tUINT32 iID = 0;
    tINT32 iMode = eOnceForward;
    std::vector<tavTextureAnimationFrame> Frames;

    bool startsAtEnd() const { return iMode == eOnceBackward || iMode == eLoopBackward || iMode == ePingPongFromEnd; }
    tUINT32 lastFrame() const { return Frames.empty() ? 0 : static_cast<tUINT32>(Frames.size() - 1); }
};

// A set of animations in file order; it owns them.
class CTAVTextureAnimationData : public CGameHandler
{
public:
    // The caller sets the new animation's id.
    tavTextureAnimation* addAnimation(tINT32 mode);
    // Appends a copy; returns the animation's frame count.
    tUINT32 addFrame(tavTextureAnimation* animation, const tavTextureAnimationFrame& frame);
    // The first animation with the id, in file order.
    tavTextureAnimation* findAnimation(tUINT32 id) const;
    // Names are case-sensitive: they are compared by their CRC-32.
    tavTextureAnimation* findAnimationByName(const char* name) const;

    tUINT32 getNumAnimations() const { return static_cast<tUINT32>(m_Animations.size()); }
    tavTextureAnimation* getAnimation(tUINT32 index) const { return m_Animations[index].get(); }

private:
    std::vector<std::unique_ptr<tavTextureAnimation>> m_Animations;
};

// Reads the set N from the file N followed by ".dat". Always a new set, owned
// by the caller; empty when the file is missing or empty. A file cut short
// keeps the animations read whole before the cut.
CTAVTextureAnimationData* tavLoadTextureAnimations(const char* name);

// Tells its owner which region and colour to draw now. It refers to its set
// and animation without owning them.
class tavTextureAnimationPlayer
{
public:
    tavTextureAnimationPlayer(tavTextureAnimation* animation, tINT32 defaultRegion);
    static tavTextureAnimationPlayer* create(tavTextureAnimation* animation, tINT32 defaultRegion);

    void setAnimationSet(CTAVTextureAnimationData* set) { m_pAnimationSet = set; }
    void setAnimation(tavTextureAnimation* animation, tINT32 defaultRegion);
    // A name not in the set stops the player on the default region; without
    // a set nothing happens.
    void play(const char* name, tINT32 defaultRegion);
    void start(tINT32 defaultRegion);
    void update(tFLOAT32 seconds);

    // The default region while stopped (or on an animation without frames).
    tINT32 getRegion() const;
    // Opaque white while stopped (or on an animation without frames).
    tavColorRGBA getColor() const;

    tavTextureAnimation* getAnimation() const { return m_pAnimation; }
    tUINT32 getFrame() const { return m_iFrame; }
    tFLOAT32 getTime() const { return m_fTime; }
    bool isStopped() const { return m_bStopped; }
    // Set when the latest update reached an end of the animation.
    bool hasWrapped() const { return m_bWrapped; }

private:
    const tavTextureAnimationFrame* currentFrame() const;
    void step();
    void stepPingPong(tUINT32 last);

    CTAVTextureAnimationData* m_pAnimationSet = nullptr;
    tavTextureAnimation* m_pAnimation = nullptr;
    tUINT32 m_iFrame = 0;
    bool m_bBackward = false;
    tINT32 m_iDefaultRegion;
    bool m_bRunning = false;
    bool m_bStopped = true;
    bool m_bWrapped = false;
    tFLOAT32 m_fTime = 0.0f;
};

// The engine singleton that users fetch before loading sets or making players.
class CTAVTextureAnimationManager : public CTAVEngine
{
public:
    // Made silently and initialised when there is none.
    static CTAVTextureAnimationManager* get();
    static void destroy();

private:
    CTAVTextureAnimationManager() {}

    static CTAVTextureAnimationManager* s_pInstance;
};
