/*
 * Picks the collision test for two bodies by their class names and runs it. dispatch() looks the
 * ordered pair up in a static table, asks both callback handlers, checks that both bodies are
 * enabled, and then calls the test, which adds its contacts to the result. Pairs of different
 * classes stand in the table in both orders, one of them through an adapter that swaps the
 * arguments. Pairs without an entry, such as two circles or a rectangle and a pixmap, are logged
 * and add no contacts.
 */
#include "collision/collisionbody_manager.h"

#include "core/helpers/tavlog.h"

#include <map>
#include <string>
#include <utility>

namespace
{
// The tests cast a and b without a check, so the names in the table must match the types that each
// test expects.
typedef void (*tavCollisionTest)(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b);
typedef std::map<std::pair<std::string, std::string>, tavCollisionTest> tavCollisionMethodTable;

void pointRect(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b)
{
    const tavCollisionBodyPoint2i& point = static_cast<const tavCollisionBodyPoint2i&>(a);
    const tavCollisionBodyRect2i& rect = static_cast<const tavCollisionBodyRect2i&>(b);
    if (rect.m_Rect.isInside(point.m_iX, point.m_iY))
        result.addContact(point.m_iX, point.m_iY);
}

void pointCircle(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b)
{
    const tavCollisionBodyPoint2i& point = static_cast<const tavCollisionBodyPoint2i&>(a);
    const tavCollisionBodyCircle2i& circle = static_cast<const tavCollisionBodyCircle2i&>(b);
    // 64-bit squares: far points must not overflow.
    tINT64 dx = static_cast<tINT64>(circle.m_iX) - point.m_iX;
    tINT64 dy = static_cast<tINT64>(circle.m_iY) - point.m_iY;
    tINT64 radius = circle.m_iRadius;
    // Comparing squares avoids a square root, and the rim counts as a hit: an offset of (3, 4)
    // with radius 5 gives 25 <= 25.
    if (dx * dx + dy * dy <= radius * radius)
        result.addContact(point.m_iX, point.m_iY);
}

void pointPixmap(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b)
{
    const tavCollisionBodyPoint2i& point = static_cast<const tavCollisionBodyPoint2i&>(a);
    const tavCollisionBodyPixmap2i& pixmap = static_cast<const tavCollisionBodyPixmap2i&>(b);
    if (pixmap.isSetAt(point.m_iX, point.m_iY))
        result.addContact(point.m_iX, point.m_iY);
}

// Counts how many of the two corners lie inside the rectangle.
tINT32 cornersInside(const tavRect& rect, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2)
{
    // A sum of 1 means that one end of the edge is inside and the other outside, so the edge
    // crosses the border; 0 and 2 count as no crossing.
    return rect.isInside(x1, y1) + rect.isInside(x2, y2);
}

// Edge crossings of a's corners with b. Corners are the literal (left, top),
// (right, top), (left, bottom) and (right, bottom); a rectangle wholly inside
// or across the other without a corner inside gives no contact.
void rectRect(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b)
{
    const tavRect& ra = static_cast<const tavCollisionBodyRect2i&>(a).m_Rect;
    const tavRect& rb = static_cast<const tavCollisionBodyRect2i&>(b).m_Rect;
    // If a starts to the right of b's left side, its horizontal edges can only cross b's right
    // side; otherwise b's left side is taken. The same choice is made for top and bottom.
    tINT32 crossX = ra.left > rb.left ? rb.right : rb.left;
    tINT32 crossY = ra.top > rb.top ? rb.bottom : rb.top;
    // With a from (5, 5) to (15, 15) and b from (0, 0) to (10, 10), the top edge gives (10, 5) and
    // the left edge gives (5, 10). The answers of addContact() are not used here, so both are
    // recorded even when stopAtFirst is set.
    if (cornersInside(rb, ra.left, ra.top, ra.right, ra.top) == 1)
        result.addContact(crossX, ra.top);
    if (cornersInside(rb, ra.right, ra.top, ra.right, ra.bottom) == 1)
        result.addContact(ra.right, crossY);
    if (cornersInside(rb, ra.left, ra.bottom, ra.right, ra.bottom) == 1)
        result.addContact(crossX, ra.bottom);
    if (cornersInside(rb, ra.left, ra.top, ra.left, ra.bottom) == 1)
        result.addContact(ra.left, crossY);
}

// Pixel overlap, searched only where b's bounds straddle a's; one body wholly
// inside the other's bounds gives no contact.
void pixmapPixmap(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b)
{
    const tavCollisionBodyPixmap2i& pa = static_cast<const tavCollisionBodyPixmap2i&>(a);
    const tavCollisionBodyPixmap2i& pb = static_cast<const tavCollisionBodyPixmap2i&>(b);
    if (!pa.m_Bounds.straddles(pb.m_Bounds))
        return;
    // The search covers the overlap of the two bounds, without its right and bottom edges: 0 to 10
    // against 6 to 20 visits x from 6 to 9.
    tINT32 left = pa.m_Bounds.left > pb.m_Bounds.left ? pa.m_Bounds.left : pb.m_Bounds.left;
    tINT32 right = pa.m_Bounds.right < pb.m_Bounds.right ? pa.m_Bounds.right : pb.m_Bounds.right;
    tINT32 top = pa.m_Bounds.top > pb.m_Bounds.top ? pa.m_Bounds.top : pb.m_Bounds.top;
    tINT32 bottom = pa.m_Bounds.bottom < pb.m_Bounds.bottom ? pa.m_Bounds.bottom : pb.m_Bounds.bottom;
    for (tINT32 y = top; y < bottom; ++y)
    {
        for (tINT32 x = left; x < right; ++x)
        {
            // Each body maps the same world point through its own bounds and source, so masks of
            // different scales can be compared. Rows are scanned from the top and from the left,
            // and the search ends as soon as addContact() answers 1.
            if (pa.isSetAt(x, y) && pb.isSetAt(x, y) && result.addContact(x, y))
                return;
        }
    }
}

// Taking the test as a template argument yields a plain function that fits the table. The contacts
// are world points, so they need no conversion after the swap.
template <tavCollisionTest test>
void swapped(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b)
{
    test(result, b, a);
}

// The table is built on the first call and then shared. A new body class needs its exact
// getClassName() text here, and an entry for each order in which it may be passed.
const tavCollisionMethodTable& methodTable()
{
    static const tavCollisionMethodTable table = {
        {{"tavCollisionBodyPoint2i", "tavCollisionBodyRect2i"}, pointRect},
        {{"tavCollisionBodyRect2i", "tavCollisionBodyPoint2i"}, swapped<pointRect>},
        {{"tavCollisionBodyPoint2i", "tavCollisionBodyCircle2i"}, pointCircle},
        {{"tavCollisionBodyCircle2i", "tavCollisionBodyPoint2i"}, swapped<pointCircle>},
        {{"tavCollisionBodyPoint2i", "tavCollisionBodyPixmap2i"}, pointPixmap},
        {{"tavCollisionBodyPixmap2i", "tavCollisionBodyPoint2i"}, swapped<pointPixmap>},
        {{"tavCollisionBodyRect2i", "tavCollisionBodyRect2i"}, rectRect},
        {{"tavCollisionBodyPixmap2i", "tavCollisionBodyPixmap2i"}, pixmapPixmap},
    };
    return table;
}
} // namespace

// The return value is 1 on every path, so the outcome has to be read from the result.
tINT32 tavCollisionBodyManager::dispatch(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b)
{
    const tavCollisionMethodTable& table = methodTable();
    auto found = table.find(std::make_pair(std::string(a.getClassName()), std::string(b.getClassName())));
    // The handlers are asked before the enabled flags and the missing entry are looked at, so they
    // also run for disabled bodies and for pairs without a test. If a's handler refuses, b's is
    // not asked.
    if (a.getCallbackHandler() && !a.getCallbackHandler()->onCollision(result, b))
        return 1;
    if (b.getCallbackHandler() && !b.getCallbackHandler()->onCollision(result, a))
        return 1;
    if (!a.isEnabled() || !b.isEnabled())
        return 1;
    // Tested last, so a pair that was refused or disabled leaves no message in the log.
    if (found == table.end())
    {
        TAV_LOG(eLogInfo, "No collision method to match %s and %s.", a.getClassName(), b.getClassName());
        return 1;
    }
    found->second(result, a, b);
    return 1;
}
