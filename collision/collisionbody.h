// 2D collision bodies with integer coordinates: points, rectangles, circles
// and bitmask pixmaps, and the result that collects their contact points.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"

#include <vector>

class tavCollisionBody;

struct tavCollisionSettings
{
    tINT32 stopAtFirst;
    tINT32 doNotRecord;
    tINT32 maxContacts;
};

extern const tavCollisionSettings kTavDefaultCollisionSettings;

class tavCollisionResult
{
public:
    explicit tavCollisionResult(const tavCollisionSettings& settings = kTavDefaultCollisionSettings);

    void clear() { m_Contacts.clear(); }
    // Answers 1 when the test should stop looking for further contacts.
    tINT32 addContact(tINT32 x, tINT32 y);

    const std::vector<tavPoint2i>& getContacts() const { return m_Contacts; }
    tINT32 getNumContacts() const { return static_cast<tINT32>(m_Contacts.size()); }

private:
    std::vector<tavPoint2i> m_Contacts;
    tavCollisionSettings m_Settings;
};

class tavCollisionBodyCallbackHandler
{
public:
    virtual ~tavCollisionBodyCallbackHandler() {}
    // Asked before a test; false cancels the test for this pair.
    virtual bool onCollision(tavCollisionResult& result, tavCollisionBody& other) { return true; }
};

class tavCollisionBody : public tavCollisionBodyCallbackHandler
{
public:
    tavCollisionBody() : m_pCallbackHandler(nullptr), m_bEnabled(1) {}

    // The literal class name: the pairwise tests are chosen by it.
    virtual const char* getClassName() const = 0;

    // The number of contacts with other; the points are in getResult.
    tINT32 collide(tavCollisionBody& other);
    // The result shared by every collide call.
    static tavCollisionResult& getResult();

    tavCollisionBodyCallbackHandler* getCallbackHandler() const { return m_pCallbackHandler; }
    void setCallbackHandler(tavCollisionBodyCallbackHandler* handler) { m_pCallbackHandler = handler; }
    tINT32 isEnabled() const { return m_bEnabled; }
    void setEnabled(tINT32 enabled) { m_bEnabled = enabled ? 1 : 0; }

private:
    tavCollisionBodyCallbackHandler* m_pCallbackHandler;
    tINT32 m_bEnabled;
};

class tavCollisionBodyPoint2i : public tavCollisionBody
{
public:
    tavCollisionBodyPoint2i(tINT32 x, tINT32 y) : m_iX(x), m_iY(y) {}
    const char* getClassName() const override { return "tavCollisionBodyPoint2i"; }

    tINT32 m_iX;
    tINT32 m_iY;
};

class tavCollisionBodyRect2i : public tavCollisionBody
{
public:
    explicit tavCollisionBodyRect2i(const tavRect& rect) : m_Rect(rect) {}
    const char* getClassName() const override { return "tavCollisionBodyRect2i"; }

    tavRect m_Rect;
};

class tavCollisionBodyCircle2i : public tavCollisionBody
{
public:
    tavCollisionBodyCircle2i(tINT32 x, tINT32 y, tINT32 radius) : m_iX(x), m_iY(y), m_iRadius(radius) {}
    const char* getClassName() const override { return "tavCollisionBodyCircle2i"; }

    tINT32 m_iX;
    tINT32 m_iY;
    tINT32 m_iRadius;
};

// Rows of (width + 7) >> 3 bytes, top row first; pixel (x, y) is bit (x AND 7)
// of byte y * stride + (x >> 3), least significant bit first.
class tavCollisionBitmask
{
public:
    // The blob holds the width and height as little-endian 16-bit values,
    // then the rows. A blob shorter than that gives an empty mask.
    tavCollisionBitmask(const void* blob, tUINT32 blobSize);
    ~tavCollisionBitmask();

    tavCollisionBitmask(const tavCollisionBitmask&) = delete;
    tavCollisionBitmask& operator=(const tavCollisionBitmask&) = delete;

    // The bits then outlive the mask.
    void releaseOwnership() { m_bOwned = 0; }

    const tUINT8* getBits() const { return m_pBits; }
    tUINT32 getWidth() const { return m_uWidth; }
    tUINT32 getHeight() const { return m_uHeight; }
    tUINT32 getStride() const { return (m_uWidth + 7) >> 3; }

private:
    tUINT8* m_pBits;
    tUINT32 m_uWidth;
    tUINT32 m_uHeight;
    tINT32 m_bOwned;
};

// A mask stretched over its bounds; the body refers to the mask's bits.
class tavCollisionBodyPixmap2i : public tavCollisionBody
{
public:
    explicit tavCollisionBodyPixmap2i(const tavCollisionBitmask& mask);
    const char* getClassName() const override { return "tavCollisionBodyPixmap2i"; }

    // Whether the mask pixel under the world point is set; points outside the
    // bounds, and source pixels outside the mask, are clear.
    bool isSetAt(tINT32 x, tINT32 y) const;

    tavRect m_Bounds;
    tavRect m_Source;

private:
    bool isMaskBitSet(tINT64 x, tINT64 y) const;

    const tUINT8* m_pBits;
    tUINT32 m_uWidth;
    tUINT32 m_uHeight;
    tUINT32 m_uStride;
};
