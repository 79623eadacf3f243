/*
 * Checks collisions between points, rectangles, circles and bit masks, from reading a mask's bytes
 * to the contacts reported. A body's collide() returns the number of contacts and leaves their
 * positions in one result shared by all bodies, so a test has to read them before the next
 * collide(). The tests that need other limits build their own result and pass it to the manager's
 * dispatch(). Handlers attached to a body can turn a contact down, and a pair of shapes with no
 * matching method is logged and counts as no contact.
 */
#include "collision/collisionbody.h"
#include "collision/collisionbody_manager.h"
#include "core/helpers/tavlog.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{
// A blob: width and height as little-endian 16-bit values, then the rows.
std::vector<tUINT8> maskBlob(tUINT32 width, tUINT32 height, const std::vector<tUINT8>& rows)
{
    // The rows are not compared with the width and height, which lets the tests build blobs whose
    // header claims more than they hold.
    std::vector<tUINT8> blob(4 + rows.size());
    blob[0] = static_cast<tUINT8>(width);
    blob[1] = static_cast<tUINT8>(width >> 8);
    blob[2] = static_cast<tUINT8>(height);
    blob[3] = static_cast<tUINT8>(height >> 8);
    std::copy(rows.begin(), rows.end(), blob.begin() + 4);
    return blob;
}

// Width 10, height 2: row 0 has pixels 0 and 9 set, row 1 only pixel 9.
std::vector<tUINT8> smallMaskBlob()
{
    // Each row takes two bytes, with the lowest bit as the leftmost pixel. Pixel 9 is therefore
    // bit 1 of the row's second byte, 0x02.
    return maskBlob(10, 2, {0x01, 0x02, 0x00, 0x02});
}

// Gives a copy of the shared result, so it describes the latest collide() only.
std::vector<tavPoint2i> contacts()
{
    return tavCollisionBody::getResult().getContacts();
}

// A point at (x, y) against the body, both ways round: the same count, and a
// contact lies at the point.
void expectPointContacts(tINT32 x, tINT32 y, tavCollisionBody& body, tINT32 expected, const char* name)
{
    tavCollisionBodyPoint2i point(x, y);
    // This has to be an assertion that stops the helper, because contacts()[0] exists only if the
    // count was right. The positions are read before the reversed call below replaces them.
    ASSERT_EQ(expected, point.collide(body)) << name;
    if (expected)
    {
        EXPECT_EQ(x, contacts()[0].x) << name;
        EXPECT_EQ(y, contacts()[0].y) << name;
    }
    EXPECT_EQ(expected, body.collide(point)) << name;
}

// Turns every contact down and remembers how often it was asked and about which body.
class Refusing : public tavCollisionBodyCallbackHandler
{
public:
    bool onCollision(tavCollisionResult& result, tavCollisionBody& other) override
    {
        ++m_iCalls;
        m_pOther = &other;
        return false;
    }
    int m_iCalls = 0;
    tavCollisionBody* m_pOther = nullptr;
};
} // namespace

TEST(CollisionBitmaskTest, ReadsSizeAndRowsFromTheBlob)
{
    std::vector<tUINT8> blob = smallMaskBlob();
    tavCollisionBitmask mask(blob.data(), static_cast<tUINT32>(blob.size()));
    EXPECT_EQ(10u, mask.getWidth());
    EXPECT_EQ(2u, mask.getHeight());
    // Ten pixels need two whole bytes: (10 + 7) / 8 = 2.
    EXPECT_EQ(2u, mask.getStride());
    ASSERT_NE(nullptr, mask.getBits());
    // Pixel (9, 1) is bit 1 of byte 3.
    EXPECT_EQ(0x02, mask.getBits()[3]);
    // The mask holds its own copy of the rows and does not point into the blob, so the blob may go
    // away first.
    EXPECT_NE(blob.data() + 4, mask.getBits());
}

TEST(CollisionBitmaskTest, ShortBlobsGiveAnEmptyMask)
{
    std::vector<tUINT8> full = smallMaskBlob();
    // No bytes at all, less than the four-byte header, and a blob whose last row byte is missing.
    for (size_t size : {size_t(0), size_t(3), full.size() - 1})
    {
        tavCollisionBitmask mask(full.data(), static_cast<tUINT32>(size));
        EXPECT_EQ(0u, mask.getWidth()) << size;
        EXPECT_EQ(0u, mask.getHeight()) << size;
        EXPECT_EQ(nullptr, mask.getBits()) << size;
    }
    // A null pointer gives an empty mask even when the size beside it is not zero.
    tavCollisionBitmask nothing(nullptr, 100);
    EXPECT_EQ(nullptr, nothing.getBits());
    // A corrupt size claims far more than is there.
    std::vector<tUINT8> corrupt = maskBlob(65535, 65535, {0xFF, 0xFF});
    // The header asks for 8192 bytes in each of 65535 rows, over 500 million bytes, while two are
    // present. The size must be checked before any copying.
    tavCollisionBitmask huge(corrupt.data(), static_cast<tUINT32>(corrupt.size()));
    EXPECT_EQ(nullptr, huge.getBits());
}

TEST(CollisionBitmaskTest, ReleasedBitsOutliveTheMask)
{
    std::vector<tUINT8> blob = smallMaskBlob();
    const tUINT8* bits = nullptr;
    {
        tavCollisionBitmask mask(blob.data(), static_cast<tUINT32>(blob.size()));
        // After this call the mask's destructor leaves the bits alone, and whoever took the
        // pointer must free them with delete[].
        mask.releaseOwnership();
        bits = mask.getBits();
    }
    EXPECT_EQ(0x01, bits[0]);
    delete[] bits;
}

TEST(CollisionTest, ShapeAgainstShape)
{
    // The left and top edges belong to the box and the right and bottom edges do not: 10 hits, 20
    // misses. The circle includes its rim: 3 * 3 + 4 * 4 = 25 equals 5 * 5, whereas (4, 4) gives
    // 32. The very far point has squares that do not fit in 32 bits.
    tavCollisionBodyRect2i box(tavRect{10, 20, 10, 20});
    tavCollisionBodyCircle2i circle(0, 0, 5);
    struct Case
    {
        const char* name;
        tINT32 x, y;
        tavCollisionBody* other;
        tINT32 contacts;
    } cases[] = {
        {"inside", 15, 15, &box, 1},
        {"left edge", 10, 15, &box, 1},
        {"top edge", 15, 10, &box, 1},
        {"top-left corner", 10, 10, &box, 1},
        {"right edge", 20, 15, &box, 0},
        {"bottom edge", 15, 20, &box, 0},
        {"left of it", 9, 15, &box, 0},
        {"centre", 0, 0, &circle, 1},
        {"exactly on the radius", 3, 4, &circle, 1},
        {"on the radius, negative side", -5, 0, &circle, 1},
        {"just outside", 4, 4, &circle, 0},
        {"very far", INT_MAX, INT_MIN, &circle, 0},
    };
    for (const Case& c : cases)
        expectPointContacts(c.x, c.y, *c.other, c.contacts, c.name);
}

TEST(CollisionTest, WideCirclesDoNotOverflow)
{
    // 30000 and 40000 squared add up to 2,500,000,000, exactly 50000 squared and more than a
    // signed 32-bit value can hold. One step further in y adds 80,001, so the second point is just
    // outside.
    tavCollisionBodyCircle2i circle(0, 0, 50000);
    tavCollisionBodyPoint2i onEdge(30000, 40000);
    tavCollisionBodyPoint2i outside(30000, 40001);
    EXPECT_EQ(1, onEdge.collide(circle));
    EXPECT_EQ(0, outside.collide(circle));
}

TEST(CollisionTest, ShapeAgainstMask)
{
    std::vector<tUINT8> blob = smallMaskBlob();
    tavCollisionBitmask mask(blob.data(), static_cast<tUINT32>(blob.size()));
    tavCollisionBodyPixmap2i same(mask);
    // The order is left, right, top, bottom, so these bounds are 10 wide and 2 high and each mask
    // pixel covers one position. Position (109, 51) reads pixel (9, 1).
    same.m_Bounds = tavRect{100, 110, 50, 52};
    // The mask stretched twice over in both directions.
    tavCollisionBodyPixmap2i stretched(mask);
    // Positions are halved to find the pixel, so 18 and 19 both read column 9 and 17 reads column
    // 8.
    stretched.m_Bounds = tavRect{0, 20, 0, 4};
    // A source larger than the mask: pixels beyond it are clear.
    tavCollisionBodyPixmap2i oversized(mask);
    // Source and bounds have the same size here, so nothing is scaled: (19, 3) asks for pixel (19,
    // 3), which a 10x2 mask does not have.
    oversized.m_Bounds = tavRect{0, 20, 0, 4};
    oversized.m_Source = tavRect{0, 20, 0, 4};

    struct Case
    {
        const char* name;
        tavCollisionBodyPixmap2i* body;
        tINT32 x, y;
        tINT32 contacts;
    } cases[] = {
        {"set pixel (0, 0)", &same, 100, 50, 1},
        {"clear pixel (1, 0)", &same, 101, 50, 0},
        {"set pixel (9, 1)", &same, 109, 51, 1},
        {"clear pixel (8, 1)", &same, 108, 51, 0},
        {"right of the bounds", &same, 110, 51, 0},
        {"below the bounds", &same, 100, 52, 0},
        {"stretched (9, 1)", &stretched, 19, 3, 1},
        {"stretched (9, 1) again", &stretched, 18, 2, 1},
        {"stretched (8, 1)", &stretched, 17, 3, 0},
        {"oversized inside the mask", &oversized, 9, 1, 1},
        {"oversized beyond the mask", &oversized, 19, 3, 0},
    };
    for (const Case& c : cases)
        expectPointContacts(c.x, c.y, *c.body, c.contacts, c.name);

    // The point is inside the bounds, so only the lack of bits can make the answer 0. The mask has
    // a null bit pointer here, which must not be read.
    tavCollisionBitmask empty(nullptr, 0);
    tavCollisionBodyPixmap2i blank(empty);
    blank.m_Bounds = tavRect{0, 10, 0, 10};
    tavCollisionBodyPoint2i point(1, 1);
    EXPECT_EQ(0, point.collide(blank));
}

// The cases fit one rule: an edge of the first rectangle gives a contact where it crosses the
// second one's border, provided one of its ends is inside and the other outside. In the first case
// the right edge x = 10 enters at y = 5, giving (10, 5). In the cross-shaped case both ends of the
// long edges are outside, so they give none.
TEST(CollisionTest, RectangleAgainstRectangle)
{
    tavCollisionBodyRect2i b(tavRect{5, 15, 5, 15});
    struct Case
    {
        const char* name;
        tavRect a;
        std::vector<std::pair<tINT32, tINT32>> expected;
    } cases[] = {
        // Every edge is examined: two contacts even with stop-at-first.
        {"bottom-right corner inside", tavRect{0, 10, 0, 10}, {{10, 5}, {5, 10}}},
        {"top-left corner inside", tavRect{10, 20, 10, 20}, {{15, 10}, {10, 15}}},
        {"lower half sticking out", tavRect{8, 12, 10, 20}, {{12, 15}, {8, 15}}},
        {"wholly inside", tavRect{7, 12, 7, 12}, {}},
        {"wholly outside", tavRect{20, 30, 20, 30}, {}},
        {"cross-shaped overlap", tavRect{0, 20, 8, 12}, {}},
    };
    for (const Case& c : cases)
    {
        tavCollisionBodyRect2i a(c.a);
        a.collide(b);
        std::vector<std::pair<tINT32, tINT32>> found;
        for (const tavPoint2i& p : contacts())
            found.push_back({p.x, p.y});
        // Compares the lists in order, so the sequence in which the edges are examined is part of
        // what is fixed here.
        EXPECT_EQ(c.expected, found) << c.name;
    }
}

TEST(CollisionTest, MaskAgainstMask)
{
    // A solid 4x4 mask.
    std::vector<tUINT8> blob = maskBlob(4, 4, {0x0F, 0x0F, 0x0F, 0x0F});
    tavCollisionBitmask mask(blob.data(), static_cast<tUINT32>(blob.size()));
    tavCollisionBodyPixmap2i a(mask);
    a.m_Bounds = tavRect{0, 4, 0, 4};
    tavCollisionBodyPixmap2i b(mask);

    // Overlap (2..4, 2..4): the scan stops at its first set pixel.
    b.m_Bounds = tavRect{2, 6, 2, 6};
    ASSERT_EQ(1, a.collide(b));
    EXPECT_EQ(2, contacts()[0].x);
    EXPECT_EQ(2, contacts()[0].y);

    // Without stop-at-first every overlapping pixel is found, row by row.
    tavCollisionResult all(tavCollisionSettings{0, 0, INT_MAX});
    tavCollisionBodyManager::dispatch(all, a, b);
    // The shared area is two by two pixels: (2, 2), (3, 2), (2, 3) and (3, 3).
    ASSERT_EQ(4, all.getNumContacts());
    EXPECT_EQ(3, all.getContacts()[1].x);
    EXPECT_EQ(2, all.getContacts()[1].y);
    EXPECT_EQ(2, all.getContacts()[2].x);
    EXPECT_EQ(3, all.getContacts()[2].y);

    // One body's bounds wholly inside the other's give no contact.
    tavCollisionBodyPixmap2i inner(mask);
    inner.m_Bounds = tavRect{1, 3, 1, 3};
    EXPECT_EQ(0, a.collide(inner));
    // Nor do bounds apart.
    b.m_Bounds = tavRect{10, 14, 0, 4};
    EXPECT_EQ(0, a.collide(b));

    // Clear pixels in the overlap do not collide: only column 0 is set.
    std::vector<tUINT8> columnBlob = maskBlob(4, 4, {0x01, 0x01, 0x01, 0x01});
    tavCollisionBitmask column(columnBlob.data(), static_cast<tUINT32>(columnBlob.size()));
    tavCollisionBodyPixmap2i left(column);
    left.m_Bounds = tavRect{0, 4, 0, 4};
    // Puts b back over the corner after the move above. The overlap covers columns 2 and 3 of the
    // left body, and its set pixels are all in column 0.
    b.m_Bounds = tavRect{2, 6, 2, 6};
    EXPECT_EQ(0, left.collide(b));
    // The same bounds with solid masks do collide, so the 0 above comes from the clear pixels and
    // not from the bounds.
    EXPECT_EQ(1, b.collide(a));
}

// addContact() returns 1 to tell the caller to stop searching and 0 to let it go on.
TEST(CollisionTest, ResultSettings)
{
    tavCollisionResult recordAll(tavCollisionSettings{0, 0, INT_MAX});
    EXPECT_EQ(0, recordAll.addContact(1, 2));
    EXPECT_EQ(0, recordAll.addContact(3, 4));
    EXPECT_EQ(2, recordAll.getNumContacts());

    // With the second setting on, a contact is accepted but its position is not stored.
    tavCollisionResult countOnly(tavCollisionSettings{0, 1, INT_MAX});
    EXPECT_EQ(0, countOnly.addContact(1, 2));
    EXPECT_EQ(0, countOnly.getNumContacts());

    // The default settings stop at the first contact, which is still recorded.
    tavCollisionResult first;
    EXPECT_EQ(1, first.addContact(5, 6));
    EXPECT_EQ(1, first.getNumContacts());

    tavCollisionResult capped(tavCollisionSettings{0, 0, 2});
    EXPECT_EQ(0, capped.addContact(0, 0));
    EXPECT_EQ(0, capped.addContact(0, 1));
    // The limit shows on the contact that no longer fits: the second still returns 0, the third
    // returns 1 and is not stored.
    EXPECT_EQ(1, capped.addContact(0, 2));
    EXPECT_EQ(2, capped.getNumContacts());
    capped.clear();
    EXPECT_EQ(0, capped.getNumContacts());
}

TEST(CollisionTest, DisabledBodiesAndRefusingHandlersGiveNoContact)
{
    tavCollisionBodyRect2i box(tavRect{0, 10, 0, 10});
    tavCollisionBodyPoint2i point(5, 5);
    // Shows that this pair collides with nothing in the way, so each 0 below is due to the one
    // thing changed before it.
    ASSERT_EQ(1, point.collide(box));

    box.setEnabled(0);
    EXPECT_EQ(0, point.collide(box));
    box.setEnabled(1);

    Refusing refusing;
    point.setCallbackHandler(&refusing);
    EXPECT_EQ(0, point.collide(box));
    EXPECT_EQ(1, refusing.m_iCalls);
    EXPECT_EQ(&box, refusing.m_pOther);
    // Detaches the handler from the point, so that the next check depends on the box's handler
    // alone.
    point.setCallbackHandler(nullptr);

    box.setCallbackHandler(&refusing);
    EXPECT_EQ(0, point.collide(box));
    // A handler is told about the other body as seen from its owner: the box when it sits on the
    // point, the point when it sits on the box.
    EXPECT_EQ(&point, refusing.m_pOther);
}

using CollisionLogTest = LogCaptureTest;

TEST_F(CollisionLogTest, PairsWithoutATestLogAndGiveNoContact)
{
    tavCollisionBodyCircle2i circle(5, 5, 5);
    tavCollisionBodyRect2i box(tavRect{0, 10, 0, 10});
    // The circle's centre lies in the middle of the box, so the 0 comes from the missing method
    // and not from the shapes being apart.
    EXPECT_EQ(0, circle.collide(box));
    ASSERT_TRUE(loggedOnce(
        "): Info : No collision method to match tavCollisionBodyCircle2i and tavCollisionBodyRect2i."));
    // A find position of 0 means that the log line begins with the source path, followed by the
    // bracket that opens the line number.
    EXPECT_EQ(0u, captured()[0].find("collision/collisionbody_manager.cpp("));
}
