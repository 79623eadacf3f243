/*
 * Implements the contact list, the loading of bitmasks and the stretched pixel lookup of the 2D
 * collision bodies. collide() clears one static result, lets the manager run the pair's test and
 * returns the number of contacts, so the points must be read before the next collide(). A pixmap
 * body copies only the mask's pointer and sizes, so the bits must outlive the body.
 */
#include "collision/collisionbody.h"

#include "collision/collisionbody_manager.h"
#include "core/helpers/tavlog.h"
#include "core/memory/memory.h"

#include <climits>

// Stops at the first contact, records it, and sets no practical limit on the count.
const tavCollisionSettings kTavDefaultCollisionSettings = {1, 0, INT_MAX};

namespace
{
const tUINT32 kMaskHeaderSize = 4;

tUINT32 readUint16(const tUINT8* bytes)
{
    return static_cast<tUINT32>(bytes[0]) | (static_cast<tUINT32>(bytes[1]) << 8);
}
} // namespace

tavCollisionResult::tavCollisionResult(const tavCollisionSettings& settings) : m_Settings(settings) {}

// The limit is tested first: with maxContacts 0 nothing is stored and the answer is 1 at once.
// When stopAtFirst is set, the contact is stored whatever doNotRecord says.
tINT32 tavCollisionResult::addContact(tINT32 x, tINT32 y)
{
    if (getNumContacts() >= m_Settings.maxContacts)
        return 1;
    if (!m_Settings.stopAtFirst && m_Settings.doNotRecord)
        return 0;
    m_Contacts.push_back(tavPoint2i{x, y});
    return m_Settings.stopAtFirst ? 1 : 0;
}

tINT32 tavCollisionBody::collide(tavCollisionBody& other)
{
    tavCollisionResult& result = getResult();
    result.clear();
    tavCollisionBodyManager::dispatch(result, *this, other);
    return result.getNumContacts();
}

tavCollisionResult& tavCollisionBody::getResult()
{
    static tavCollisionResult s_Result;
    return s_Result;
}

tavCollisionBitmask::tavCollisionBitmask(const void* blob, tUINT32 blobSize)
    : m_pBits(nullptr), m_uWidth(0), m_uHeight(0), m_bOwned(0)
{
    const tUINT8* bytes = static_cast<const tUINT8*>(blob);
    // The length test also keeps the later blobSize - kMaskHeaderSize from wrapping below zero.
    if (!bytes || blobSize < kMaskHeaderSize)
    {
        TAV_LOG(eLogWarn, "A collision mask of %u bytes has no size.", blobSize);
        return;
    }
    tUINT32 width = readUint16(bytes);
    tUINT32 height = readUint16(bytes + 2);
    // Rows fill whole bytes: 10 pixels take (10 + 7) >> 3 = 2 bytes, so 5 rows take 10. The
    // largest 16-bit sizes still fit in 32 bits.
    tUINT32 size = ((width + 7) >> 3) * height;
    if (blobSize - kMaskHeaderSize < size)
    {
        TAV_LOG(eLogWarn, "A collision mask of %ux%u pixels needs %u bytes, its data has %u.", width, height, size,
                blobSize - kMaskHeaderSize);
        return;
    }
    m_uWidth = width;
    m_uHeight = height;
    // The rows are copied, so the blob need not outlive the mask. A mask with no pixels still gets
    // one byte.
    m_pBits = new tUINT8[size > 0 ? size : 1];
    tavMemcpy(m_pBits, bytes + kMaskHeaderSize, size);
    m_bOwned = 1;
}

tavCollisionBitmask::~tavCollisionBitmask()
{
    if (m_bOwned)
        delete[] m_pBits;
}

tavCollisionBodyPixmap2i::tavCollisionBodyPixmap2i(const tavCollisionBitmask& mask)
    : m_pBits(mask.getBits()), m_uWidth(mask.getWidth()), m_uHeight(mask.getHeight()), m_uStride(mask.getStride())
{
    // The source starts out reaching the mask's far edges; m_Bounds is left for the caller to
    // place.
    m_Source.right = static_cast<tINT32>(m_uWidth);
    m_Source.bottom = static_cast<tINT32>(m_uHeight);
}

// Scales the offset within the bounds to the source: with bounds from 0 to 100 and a source from 0
// to 50, x = 30 reads mask column 50 * 30 / 100 = 15.
bool tavCollisionBodyPixmap2i::isSetAt(tINT32 x, tINT32 y) const
{
    if (!m_Bounds.isInside(x, y))
        return false;
    // 64-bit, so wide bounds and sources cannot overflow the products.
    tINT64 mx = m_Source.left + (static_cast<tINT64>(m_Source.right) - m_Source.left) * (static_cast<tINT64>(x) - m_Bounds.left) /
                                    (static_cast<tINT64>(m_Bounds.right) - m_Bounds.left);
    tINT64 my = m_Source.top + (static_cast<tINT64>(m_Source.bottom) - m_Source.top) * (static_cast<tINT64>(y) - m_Bounds.top) /
                                   (static_cast<tINT64>(m_Bounds.bottom) - m_Bounds.top);
    return isMaskBitSet(mx, my);
}

bool tavCollisionBodyPixmap2i::isMaskBitSet(tINT64 x, tINT64 y) const
{
    // m_Source is public and may reach past the mask, so the range is checked before the bits are
    // read.
    if (!m_pBits || x < 0 || y < 0 || x >= m_uWidth || y >= m_uHeight)
        return false;
    // Column 10 is bit 2 of the row's byte 1.
    tUINT8 byte = m_pBits[y * m_uStride + (x >> 3)];
    return ((byte >> (x & 7)) & 1) != 0;
}
