// Designs loaded into screens of widgets and their assets.
#include "tests/filesystem/fs_test_support.h"
#include "tests/support/guienvironment.h"

#include "core/crc/crc32.h"
#include "graphics/texture.h"
#include "graphics/texture_animation.h"
#include "gui/sliderbar.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignasset.h"
#include "utils/guidesign/guidesignmanager.h"
#include "utils/guidesign/guidesignwriter.h"

using namespace fstest;

namespace
{
// An uncompressed 32-bit TGA, rows from the top.
std::string tga(tUINT32 width, tUINT32 height)
{
    // The header takes 18 bytes. Only the low byte of width and height is stored, so a side must
    // stay below 256. A 24 x 16 picture gives 18 + 24 * 16 * 4 = 1554 bytes.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width);
    bytes[14] = static_cast<char>(height);
    bytes[16] = 32;
    bytes[17] = 0x20;
    // Each pixel byte has the same value, so the tests can check a picture's size but not its
    // orientation or channel order.
    bytes += std::string(width * height * 4, '\x7f');
    return bytes;
}

// Writes the lowest width bytes of value, least significant first: le(0x0102, 2) gives 02 01. A
// width above 4 would shift a 32-bit value by its own size or more, which C++ leaves undefined.
std::string le(tUINT32 value, size_t width)
{
    std::string bytes;
    for (size_t i = 0; i < width; i++)
        bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// One animation "show1" of one frame showing region 0 for a second.
std::string animationSet()
{
    // The bit pattern of the float 1.0f, kept as an integer so that le() can write it like the
    // other fields.
    const tUINT32 oneSecond = 0x3F800000;
    return le(tavCRC32("show1"), 4) + le(0, 1) + le(1, 2) + le(0, 4) + le(oneSecond, 4) + le(0, 4) + le(0, 4) +
           le(0xFFFFFFFF, 4);
}

// Sets only type and place; the other fields keep the record's defaults.
// CommonSettingsReachTheWidget relies on those defaults making a widget visible and enabled.
tavGUIDesignWidgetRecord widget(tUINT8 type, tINT32 x, tINT32 y)
{
    tavGUIDesignWidgetRecord w;
    w.type = type;
    w.x = x;
    w.y = y;
    return w;
}

// The top is fixed at 100 and the height at 10. A button ignores that height and comes out 48
// high, as HugeSizesAndPlacesAreCutBack shows with its edges 100 and 148.
tavGUIDesignWidgetRecord sized(tUINT8 type, tINT32 x, tUINT32 width, tINT32 hAlign)
{
    tavGUIDesignWidgetRecord w = widget(type, x, 100);
    w.width = width;
    w.height = 10;
    w.hAlign = hAlign;
    return w;
}

// Sets no width or height, so the resulting size has to come from the asset or the skin. The fixed
// place (50, 60) is the origin of the expected edges in the image tests.
tavGUIDesignWidgetRecord withAsset(tUINT8 type, tUINT32 index)
{
    tavGUIDesignWidgetRecord w = widget(type, 50, 60);
    w.assetIndex = index;
    return w;
}

tavRect rectOf(tavWidget* widget)
{
    tavRect rect;
    widget->getRect(rect);
    return rect;
}

// The order is left, right, top, bottom, not the more common left, top, right, bottom. Expected
// lists have to follow it. As a vector, a failed comparison prints all four numbers.
std::vector<tINT32> edges(const tavRect& r)
{
    return {r.left, r.right, r.top, r.bottom};
}

// Asset indices: 0 animation set, 1 file, 2 texture 24 x 16, 3 an unknown
// type, 4 a texture whose picture is missing.
const tUINT32 kAnimation = 0, kFile = 1, kTexture = 2, kUnknownType = 3, kMissingTexture = 4;

// Mounts a host folder of small assets as /gui and owns the design loaded last. Tests build
// records, pass them through load() or widgetsOf(), which write a real design file and read it
// back, and then inspect the resulting screens and widgets.
class DesignTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because fs(), host() and makeHostFile() belong to its
        // fixture.
        FileSystemTest::SetUp();
        // The texture asset "/gui/pic" is found under this doubled extension. For "/gui/gone"
        // there is only an empty gone.dat with no picture beside it, which makes that texture fail
        // to load.
        makeHostFile("gui/pic.dat.tga", tga(24, 16));
        makeHostFile("gui/gone.dat", "");
        makeHostFile("gui/blob.bin", "12345");
        makeHostFile("gui/show.dat", animationSet());
        ASSERT_TRUE(fs()->mount(fs()->createDevice(host("gui"), "rw", "", ""), "/gui", true));
        GUIEnvironment::setUp();
    }

    void TearDown() override
    {
        // The design goes before the GUI environment its widgets were made in, and the file system
        // goes last, the reverse of SetUp(). A test that never called load() leaves a null pointer
        // here, which delete accepts.
        delete m_pDesign;
        GUIEnvironment::tearDown();
        FileSystemTest::TearDown();
    }

    // Puts the widgets on one screen named "game" behind a fixed asset table. The order of the
    // table must match the constants kAnimation to kMissingTexture, since widget records refer to
    // assets by position.
    static tavGUIDesignData withAssets(std::vector<tavGUIDesignWidgetRecord> widgets)
    {
        tavGUIDesignData design;
        design.assets = {{tavCRC32("anim"), eGUIDesignAssetAnimation, "/gui/show"},
                         {tavCRC32("blob"), eGUIDesignAssetBinary, "/gui/blob.bin"},
                         {tavCRC32("pic"), eGUIDesignAssetTexture, "/gui/pic"},
                         {tavCRC32("odd"), 7, "/gui/odd"},
                         {tavCRC32("gone"), eGUIDesignAssetTexture, "/gui/gone"}};
        design.screens.push_back({tavCRC32("game"), widgets});
        return design;
    }

    // Replaces the fixture's design, so screens and widgets taken from an earlier load() are gone
    // after this call. The fixture keeps ownership, and callers must not delete the result.
    GUIDesign* load(const tavGUIDesignData& records)
    {
        EXPECT_TRUE(tavSaveGUIDesign("/gui/design", records));
        delete m_pDesign;
        m_pDesign = loadGUIDesign("/gui/design");
        return m_pDesign;
    }

    // The widgets of the first screen, in order.
    std::vector<tavWidget*> widgetsOf(const tavGUIDesignData& records)
    {
        // The pointers belong to the frame of m_pDesign and last until the next load(). A failed
        // load gives an empty list, so callers check the size before they index.
        std::vector<tavWidget*> widgets;
        GUIDesign* design = load(records);
        if (!design || design->getScreenCount() == 0)
            return widgets;
        tavGUIFrame* frame = design->getScreen(0)->getFrame();
        for (tINT32 i = 0; i < frame->getChildCount(); i++)
            widgets.push_back(frame->getChild(i));
        return widgets;
    }

    GUIDesign* m_pDesign = nullptr;
};
} // namespace

TEST_F(DesignTest, MenuDesignGivesAPlayButtonCentredOnItsPosition)
{
    tavGUIDesignData records;
    records.assets.push_back({tavCRC32("background"), eGUIDesignAssetTexture, "gui/bg"});
    tavGUIDesignWidgetRecord play = widget(eGUIDesignButton, 320, 200);
    play.hAlign = 1;
    play.id = tavCRC32("play");
    play.text = "Play";
    play.colour = 0x000000FF;
    records.screens.push_back({tavCRC32("menu"), {play}});
    GUIDesign* design = load(records);
    ASSERT_NE(nullptr, design);
    EXPECT_EQ(1u, design->getAssetCount());
    // The file gui/bg does not exist, yet its entry still counts as an asset. Only its data is
    // null.
    EXPECT_EQ(nullptr, design->findAssetData("background"));
    ASSERT_EQ(1u, design->getScreenCount());
    // This is the CRC-32 of "menu", written out so that the test also pins the hash and not just
    // agreement between writer and reader. The button's id below does the same for "play".
    EXPECT_EQ(0xD006E7B5u, design->getScreen(0)->getId());
    GUIDesignScreen* menu = design->findScreen("menu");
    ASSERT_EQ(design->getScreen(0), menu);
    tavGUIFrame* frame = menu->getFrame();
    EXPECT_EQ((std::vector<tINT32>{0, 640, 0, 480}), edges(rectOf(frame)));
    ASSERT_EQ(1, frame->getChildCount());
    tavGUIButton* button = dynamic_cast<tavGUIButton*>(frame->getChild(0));
    ASSERT_NE(nullptr, button);
    // The record gives no width, and the button comes out 240 x 48. Centring moves the left edge
    // to 320 - 240 / 2 = 200 and the right edge to 440; the top stays at the record's y.
    EXPECT_EQ((std::vector<tINT32>{200, 440, 200, 248}), edges(rectOf(button)));
    EXPECT_EQ("Play", button->getShownText());
    EXPECT_EQ(0xF9F6EA5Du, button->getId());
    // Names are hashed as they stand, so a different case is a different screen.
    EXPECT_EQ(nullptr, design->findScreen("Menu"));
}

TEST_F(DesignTest, MissingFileGivesNoDesignAndEmptyFileAnEmptyOne)
{
    EXPECT_EQ(nullptr, loadGUIDesign("/gui/nothing"));
    // Two 4-byte counts of zero, one for assets and one for screens, make the smallest complete
    // design. It has to be told apart from a missing file, which gives null.
    ASSERT_TRUE(saveBytes("/gui/empty.dat", std::string(8, '\0')));
    GUIDesign* empty = loadGUIDesign("/gui/empty");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->getAssetCount());
    EXPECT_EQ(0u, empty->getScreenCount());
    EXPECT_EQ(nullptr, empty->findScreen("menu"));
    EXPECT_EQ(nullptr, empty->getScreen(0));
    EXPECT_EQ(nullptr, empty->getAssetData(0));
    // This design came straight from loadGUIDesign() and not through load(), so the test frees it
    // itself.
    delete empty;
}

// An asset that cannot be made keeps its place in the table with null data. That keeps the count
// at 5 and the positions used by widget records unchanged. Index 5 is the first one beyond the
// table and also gives null.
TEST_F(DesignTest, AssetsOfEachKindAreFoundByNameAndIndex)
{
    GUIDesign* design = load(withAssets({}));
    ASSERT_NE(nullptr, design);
    EXPECT_TRUE(logged("Warn", "No such asset type."));
    ASSERT_EQ(5u, design->getAssetCount());
    EXPECT_NE(nullptr, dynamic_cast<CTAVTextureAnimationData*>(design->findAssetData("anim")));
    CTAVGUIBinaryData* blob = dynamic_cast<CTAVGUIBinaryData*>(design->findAssetData("blob"));
    ASSERT_NE(nullptr, blob);
    EXPECT_EQ("12345", std::string(static_cast<const char*>(blob->getBytes()), blob->getSize()));
    CTAVTexture* picture = dynamic_cast<CTAVTexture*>(design->getAssetData(kTexture));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(picture, design->findAssetData("pic"));
    EXPECT_EQ(24u, picture->getRegionPixelWidth(0));
    EXPECT_EQ(nullptr, design->getAssetData(kUnknownType));
    EXPECT_EQ(nullptr, design->findAssetData("odd"));
    EXPECT_EQ(nullptr, design->findAssetData("gone"));
    EXPECT_EQ(nullptr, design->getAssetData(5));
}

// One alignment row: a widget placed at x = 320 with this width and hAlign must end up with this
// left edge.
struct AlignCase
{
    tUINT8 type;
    tUINT32 width;
    tINT32 hAlign;
    tINT32 left;
};

// hAlign 0 leaves x as the left edge, 1 subtracts half the width and 2 the whole width. Halves
// round down: for width 101 the shift is 50, giving 320 - 50 = 270, the same left edge as for
// width 100, while the widget keeps its full 101.
TEST_F(DesignTest, AlignmentMovesByHalfOrAllOfTheSize)
{
    const AlignCase cases[] = {
        {eGUIDesignButton, 100, 1, 270}, {eGUIDesignButton, 100, 2, 220}, {eGUIDesignButton, 101, 1, 270},
        {eGUIDesignButton, 100, 0, 320}, {eGUIDesignHotSpot, 100, 2, 220}, {eGUIDesignHotSpot, 101, 1, 270},
        {eGUIDesignStaticImage, 30, 1, 305},
    };
    for (const AlignCase& c : cases)
    {
        // Each round frees the design of the round before, so the widget list is fetched anew and
        // not kept across rounds.
        std::vector<tavWidget*> widgets = widgetsOf(withAssets({sized(c.type, 320, c.width, c.hAlign)}));
        ASSERT_EQ(1u, widgets.size());
        EXPECT_EQ(c.left, rectOf(widgets[0]).left) << int(c.type) << " " << c.width << " " << c.hAlign;
        EXPECT_EQ(static_cast<tINT32>(c.width), widgets[0]->getWidth()) << int(c.type);
    }
}

TEST_F(DesignTest, RectangleRecordsKeepTheirEdges)
{
    tavGUIDesignWidgetRecord slider = widget(eGUIDesignSliderBar, 10, 20);
    slider.width = 200;
    slider.height = 16;
    // Alignment has no effect on a slider: it stays at 10 to 210, where centring would have moved
    // its left edge to 10 - 100 = -90.
    slider.hAlign = 1;
    slider.xMaximum = 100.0f;
    tavGUIDesignWidgetRecord text = widget(eGUIDesignStaticText, 1, 2);
    text.text = "Score";
    text.rectFlag = 1;
    text.left = 5, text.top = 6, text.right = 7, text.bottom = 8;
    // A viewport area takes its four edges directly. The x and y of 999 and the hAlign of 2 are
    // there to show up in the result if they were ever applied.
    tavGUIDesignWidgetRecord viewport = widget(eGUIDesignViewportArea, 999, 999);
    viewport.hAlign = 2;
    viewport.left = 5, viewport.top = 6, viewport.right = 105, viewport.bottom = 86;
    std::vector<tavWidget*> widgets = widgetsOf(withAssets({slider, text, viewport}));
    ASSERT_EQ(3u, widgets.size());
    EXPECT_EQ((std::vector<tINT32>{10, 210, 20, 36}), edges(rectOf(widgets[0])));
    tavGUISliderBar* bar = dynamic_cast<tavGUISliderBar*>(widgets[0]);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(0.0f, bar->getValueX());
    tavGUIStaticText* label = dynamic_cast<tavGUIStaticText*>(widgets[1]);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("Score", label->getText());
    EXPECT_EQ((std::vector<tINT32>{5, 105, 6, 86}), edges(rectOf(widgets[2])));
}

TEST_F(DesignTest, StaticImagesTakeTheirTextureRegionSizeOrNothing)
{
    std::vector<tavWidget*> widgets = widgetsOf(
        withAssets({withAsset(eGUIDesignStaticImage, kTexture), withAsset(eGUIDesignStaticImage, kAnimation),
                    withAsset(eGUIDesignStaticImage, kFile), withAsset(eGUIDesignStaticImage, kUnknownType),
                    withAsset(eGUIDesignStaticImage, kMissingTexture), withAsset(eGUIDesignStaticImage, 99)}));
    ASSERT_EQ(6u, widgets.size());
    tavGUIStaticImage* image = dynamic_cast<tavGUIStaticImage*>(widgets[0]);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(m_pDesign->getAssetData(kTexture), image->getTexture());
    // The size comes from the 24 x 16 texture: 50 + 24 = 74 and 60 + 16 = 76.
    EXPECT_EQ((std::vector<tINT32>{50, 74, 60, 76}), edges(rectOf(image)));
    // An asset of another kind, an empty entry or an index beyond the table
    // is no texture.
    for (size_t i = 1; i < widgets.size(); i++)
    {
        tavGUIStaticImage* other = dynamic_cast<tavGUIStaticImage*>(widgets[i]);
        ASSERT_NE(nullptr, other) << i;
        EXPECT_EQ(nullptr, other->getTexture()) << i;
        // Without a texture the widget is still made, with no width or height at its place. Image
        // buttons differ: there the widget is left out.
        EXPECT_EQ((std::vector<tINT32>{50, 50, 60, 60}), edges(rectOf(other))) << i;
    }
}

TEST_F(DesignTest, DynamicImagesTakeTheirPictureAndSetOnlyFromAssetsOfTheirKind)
{
    tavGUIDesignWidgetRecord shown = withAsset(eGUIDesignDynamicImage, kTexture);
    shown.animationAssetIndex = kAnimation;
    shown.animationId = tavCRC32("show1");
    shown.hAlign = 1;
    // Both indices exist but point at assets of each other's kind. The picture lookup finds an
    // animation set and the animation lookup a texture, so neither may be taken.
    tavGUIDesignWidgetRecord confused = withAsset(eGUIDesignDynamicImage, kAnimation);
    confused.animationAssetIndex = kTexture;
    confused.animationId = tavCRC32("show1");
    tavGUIDesignWidgetRecord missing = withAsset(eGUIDesignDynamicImage, 77);
    missing.animationAssetIndex = 78;
    std::vector<tavWidget*> widgets = widgetsOf(withAssets({shown, confused, missing}));
    ASSERT_EQ(3u, widgets.size());
    // Half a second falls inside the single one-second frame of "show1". The widgets without a
    // picture or a set must get through the update as well.
    for (tavWidget* widget : widgets)
        widget->update(0.5f);
    // Centred on x = 50 with the texture's width of 24: 50 - 12 = 38 and 38 + 24 = 62.
    EXPECT_EQ((std::vector<tINT32>{38, 62, 60, 76}), edges(rectOf(widgets[0])));
    EXPECT_EQ((std::vector<tINT32>{50, 50, 60, 60}), edges(rectOf(widgets[1])));
    EXPECT_EQ((std::vector<tINT32>{50, 50, 60, 60}), edges(rectOf(widgets[2])));
}

// Seven records give two buttons. kGUIDesignNoAsset asks for the skin's image, which is 48 x 48
// here, while an index that leads to no texture drops the button. The ids 7 and 8 tell which
// records survived and that their order held.
TEST_F(DesignTest, ImageButtonsNeedATextureOrTheSkinImage)
{
    tavGUIDesignWidgetRecord skinned = withAsset(eGUIDesignImageButton, kGUIDesignNoAsset);
    skinned.hAlign = 1;
    skinned.id = 7;
    tavGUIDesignWidgetRecord own = withAsset(eGUIDesignImageButton, kTexture);
    own.id = 8;
    std::vector<tavWidget*> widgets =
        widgetsOf(withAssets({withAsset(eGUIDesignImageButton, kAnimation), skinned,
                              withAsset(eGUIDesignImageButton, kFile), own,
                              withAsset(eGUIDesignImageButton, kUnknownType),
                              withAsset(eGUIDesignImageButton, kMissingTexture),
                              withAsset(eGUIDesignImageButton, 12345)}));
    ASSERT_EQ(2u, widgets.size());
    EXPECT_EQ(7u, widgets[0]->getId());
    // The skin image centred on 50 runs from 50 - 24 = 26 to 74.
    EXPECT_EQ((std::vector<tINT32>{26, 74, 60, 108}), edges(rectOf(widgets[0])));
    EXPECT_EQ(8u, widgets[1]->getId());
    EXPECT_EQ((std::vector<tINT32>{50, 74, 60, 76}), edges(rectOf(widgets[1])));
}

TEST_F(DesignTest, CommonSettingsReachTheWidget)
{
    tavGUIDesignWidgetRecord shown = sized(eGUIDesignHotSpot, 0, 10, 0);
    shown.id = tavCRC32("mainarea");
    shown.tag = 42;
    // Two separate bits, so that the checks below can tell a copied flag word from a single flag,
    // with bit 1 as the one that must stay clear.
    shown.flagWord = 16 | 2;
    tavGUIDesignWidgetRecord hidden = shown;
    hidden.visible = 0;
    hidden.enabled = 0;
    hidden.id = 3;
    std::vector<tavWidget*> widgets = widgetsOf(withAssets({shown, hidden}));
    ASSERT_EQ(2u, widgets.size());
    EXPECT_EQ(0x71294210u, widgets[0]->getId());
    EXPECT_EQ(42u, widgets[0]->getTag());
    EXPECT_TRUE(widgets[0]->hasFlags(16));
    EXPECT_TRUE(widgets[0]->hasFlags(2));
    EXPECT_FALSE(widgets[0]->hasFlags(1));
    EXPECT_TRUE(widgets[0]->isVisible() && widgets[0]->isEnabled());
    EXPECT_FALSE(widgets[1]->isVisible());
    EXPECT_FALSE(widgets[1]->isEnabled());
    // The frame finds the widget by name because the record's id is the CRC-32 of that name.
    EXPECT_EQ(widgets[0], m_pDesign->getScreen(0)->getFrame()->findChildByName("mainarea"));
}

TEST_F(DesignTest, GeometryRecordsMakeNothingAndScreensKeepFileOrder)
{
    tavGUIDesignWidgetRecord first = sized(eGUIDesignHotSpot, 1, 10, 0);
    first.id = 1;
    tavGUIDesignWidgetRecord second = first;
    second.id = 2;
    tavGUIDesignData records = withAssets({widget(eGUIDesignGeometryRect, 0, 0), first,
                                           widget(eGUIDesignGeometryPoint, 0, 0),
                                           widget(eGUIDesignGeometryCircle, 0, 0), second});
    tavGUIDesignWidgetRecord other = first;
    other.id = 9;
    // A second screen with the same id as the first. findScreen() returns the earlier one, and the
    // later one can only be reached by index.
    records.screens.push_back({tavCRC32("game"), {other}});
    GUIDesign* design = load(records);
    ASSERT_NE(nullptr, design);
    ASSERT_EQ(2u, design->getScreenCount());
    GUIDesignScreen* game = design->findScreen("game");
    EXPECT_EQ(design->getScreen(0), game);
    tavGUIFrame* frame = game->getFrame();
    // Asking again must hand out the same frame, not build another, or widget pointers taken from
    // the first one would not match.
    EXPECT_EQ(frame, game->getFrame());
    ASSERT_EQ(2, frame->getChildCount());
    EXPECT_EQ(1u, frame->getChild(0)->getId());
    EXPECT_EQ(2u, frame->getChild(1)->getId());
    EXPECT_EQ(9u, design->getScreen(1)->getFrame()->getChild(0)->getId());
}

// Damaged sizes and places stay within bounds a rectangle can hold.
TEST_F(DesignTest, HugeSizesAndPlacesAreCutBack)
{
    tavGUIDesignWidgetRecord wide = sized(eGUIDesignButton, 0x7FFFFFFF, 0xFFFFFFFF, 1);
    tavGUIDesignWidgetRecord far = sized(eGUIDesignSliderBar, -0x7FFFFFFF, 0xFFFFFFFF, 0);
    far.height = 0xFFFFFFFF;
    std::vector<tavWidget*> widgets = widgetsOf(withAssets({wide, far}));
    ASSERT_EQ(2u, widgets.size());
    // x is cut to 0x10000 and the width to 0xFFFF. Half of that is 0x7FFF, so left is 0x10000 -
    // 0x7FFF and right is left + 0xFFFF = 0x10000 + 0x8000. Uncut, adding to an x of 0x7FFFFFFF
    // would overflow a 32-bit int.
    EXPECT_EQ((std::vector<tINT32>{0x10000 - 0x7FFF, 0x10000 + 0x8000, 100, 148}), edges(rectOf(widgets[0])));
    // The lower bound is -0x10000. A slider takes its height from the record, so that is cut to
    // 0xFFFF too.
    EXPECT_EQ((std::vector<tINT32>{-0x10000, -0x10000 + 0xFFFF, 100, 100 + 0xFFFF}), edges(rectOf(widgets[1])));
}

// A file cut anywhere loads what came before it.
TEST_F(DesignTest, EveryCutOfADesignLoadsItsWholeWidgets)
{
    std::vector<tavGUIDesignWidgetRecord> widgets;
    // The same eleven type numbers for which the record tests write a layout; tavSaveGUIDesign()
    // fails on the gaps between them.
    for (tUINT8 type : {2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15})
        widgets.push_back(withAsset(type, kTexture));
    ASSERT_TRUE(tavSaveGUIDesign("/gui/whole", withAssets(widgets)));
    std::string bytes = loadBytes("/gui/whole.dat");
    // Starts at 0, so a file without a single byte must still give a design, unlike a file that
    // does not exist. The full length is left out.
    for (size_t length = 0; length < bytes.size(); length += 3)
    {
        ASSERT_TRUE(saveBytes("/gui/cut.dat", bytes.substr(0, length)));
        GUIDesign* design = loadGUIDesign("/gui/cut");
        ASSERT_NE(nullptr, design) << length;
        EXPECT_LE(design->getScreenCount(), 1u);
        if (design->getScreenCount() == 1)
        {
            // The bound is below the eleven records written, since geometry records make no
            // widget.
            EXPECT_LE(design->getScreen(0)->getFrame()->getChildCount(), 9);
        }
        delete design;
    }
}
