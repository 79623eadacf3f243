// The design file's byte layout: the writer's output, the reader's checks on
// short and damaged files.
#include "tests/filesystem/fs_test_support.h"

#include "core/crc/crc32.h"
#include "utils/guidesign/guidesignrecords.h"
#include "utils/guidesign/guidesignwriter.h"

#include <cstring>

using namespace fstest;

namespace
{
// One texture asset "background" and a "menu" screen with a "Play" button.
tavGUIDesignData menuDesign()
{
    // The records behind kMenuBytes. Changing a field here means changing that table, and changing
    // the length of a string also moves the offsets that come after it.
    tavGUIDesignData design;
    design.assets.push_back({tavCRC32("background"), eGUIDesignAssetTexture, "gui/bg"});
    tavGUIDesignWidgetRecord play;
    play.type = eGUIDesignButton;
    play.x = 320;
    play.y = 200;
    play.hAlign = 1;
    play.id = tavCRC32("play");
    play.text = "Play";
    play.colour = 0x000000FF;
    design.screens.push_back({tavCRC32("menu"), {play}});
    return design;
}

// Written out as literals, so that the writer and the reader are each checked against fixed bytes.
// A mistake made the same way in both would pass a pure round trip.
const unsigned char kMenuBytes[] = {
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0x36, 0x50, 0x63, //
    0x00, 0x07, 0x00, 0x00, 0x00, 0x67, 0x75, 0x69, 0x2f, 0x62, 0x67, 0x00, 0x01, 0x00, 0x00, 0x00, //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xb5, 0xe7, 0x06, 0xd0, //
    0x01, 0x00, 0x00, 0x00, 0x3b, 0x00, 0x00, 0x00, 0x04, 0x40, 0x01, 0x00, 0x00, 0xc8, 0x00, 0x00, //
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5d, 0xea, //
    0xf6, 0xf9, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x50, 0x6c, 0x61, 0x79, 0x00, 0xff, //
    0x00, 0x00, 0x00};

// The length is given because the table holds zero bytes, and a string built from the pointer
// alone would end at the first of them.
const std::string kMenu(reinterpret_cast<const char*>(kMenuBytes), sizeof(kMenuBytes));

// Offsets of single fields in the menu design.
const size_t kAssetCountAt = 0x00;
// Offsets after a string depend on its length. The path "gui/bg" takes 4 bytes of length and 7 of
// text with its terminator, so the screen count follows at 0x11 + 4 + 7 = 0x1c.
const size_t kAssetPathLengthAt = 0x11;
const size_t kScreenCountAt = 0x1c;
const size_t kScreenVersionAt = 0x20;
const size_t kWidgetCountAt = 0x28;
// The size field sits right before the type byte at 0x38, and the size it holds counts from that
// type byte on.
const size_t kWidgetSizeAt = 0x34;
const size_t kWidgetTypeAt = 0x38;
const size_t kFontLengthAt = 0x4d;
// The last string of the file: 4 bytes of length, 5 for "Play" with its terminator and 4 of colour
// lead from 0x66 to the end at 115.
const size_t kTextLengthAt = 0x66;

// Overwrites width bytes at the given offset, least significant first, in a copy. The length does
// not change, so the other offsets still hold and calls can be nested. A one-byte field needs
// width 1, or the three bytes after it are overwritten as well.
std::string patched(std::string bytes, size_t at, tUINT32 value, size_t width = 4)
{
    std::string field;
    for (size_t i = 0; i < width; i++)
        field += static_cast<char>(value >> (8 * i));
    return bytes.replace(at, width, field);
}

// A widget of every type with a layout, each field set apart from its start.
tavGUIDesignData everyTypeDesign()
{
    tavGUIDesignData design;
    design.assets.push_back({tavCRC32("pieces"), eGUIDesignAssetAnimation, "game/pieces"});
    design.assets.push_back({tavCRC32("blob"), eGUIDesignAssetBinary, "game/blob.bin"});
    tavGUIDesignScreenRecord screen{tavCRC32("game"), {}};
    // The list position decides the values: the type at index i gets n = i + 1. The checks on
    // single widgets depend on it, for instance index 6 with x = -7 and index 10 with radius 30 +
    // 11 = 41.
    const tUINT8 types[] = {2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15};
    tUINT32 n = 1;
    for (tUINT8 type : types)
    {
        tavGUIDesignWidgetRecord w;
        w.type = type;
        // Negative, to show that the sign survives the file.
        w.x = -static_cast<tINT32>(n);
        w.y = 10 * n;
        w.visible = 0;
        w.enabled = 0;
        w.tag = 100 + n;
        w.font = "mainfont";
        w.flagWord = 16;
        w.hAlign = 2;
        w.vAlign = 1;
        w.id = tavCRC32("widget" + std::to_string(n));
        w.width = 200 + n;
        w.height = 16 + n;
        w.assetIndex = n % 2;
        w.region = 3 + n;
        w.value = 2;
        w.colour = 0x11223300 + n;
        w.text = "key" + std::to_string(n);
        w.rectFlag = 1;
        w.left = 5;
        w.top = 6;
        w.right = 7;
        w.bottom = 8;
        w.imageKind = 4;
        w.animationAssetIndex = 0;
        w.animationId = tavCRC32("show1");
        // Both maxima are exact in binary, so they can be compared with == after the round trip.
        w.xMaximum = 100.5f;
        w.yMaximum = -2.25f;
        w.radius = 30 + n;
        w.unused = 0;
        screen.widgets.push_back(w);
        n++;
    }
    design.screens.push_back(screen);
    // A screen without widgets at the end, so the reader must still be in step after eleven
    // records of different lengths.
    design.screens.push_back({tavCRC32("help"), {}});
    return design;
}

// Mounts an empty host folder as /gui. write() turns records into file bytes and read() turns
// bytes into records, so a test can alter the bytes in between.
class DesignFileTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        makeHostFolder("gui");
        ASSERT_TRUE(fs()->mount(fs()->createDevice(host("gui"), "rw", "", ""), "/gui", true));
    }

    std::string write(const tavGUIDesignData& design)
    {
        EXPECT_TRUE(tavSaveGUIDesign("/gui/out", design));
        // The save name has no extension, but the file on the host is out.dat. It is read there
        // directly, so the comparison sees the bytes as stored.
        return readHostFile(host("gui/out.dat"));
    }

    bool read(const std::string& bytes, tavGUIDesignData& design)
    {
        EXPECT_TRUE(saveBytes("/gui/in.dat", bytes));
        CTAVFile file("/gui/in.dat", "r");
        EXPECT_TRUE(file.open());
        // False means that the reading stopped early. Records skipped for their type or version
        // only cause a warning and still count as a whole read, so tests check the two separately.
        bool whole = tavReadGUIDesignRecords(file, design);
        file.close();
        return whole;
    }
};
} // namespace

TEST_F(DesignFileTest, MenuDesignIsTheExpected115Bytes)
{
    EXPECT_EQ(kMenu, write(menuDesign()));
}

// The hashes are compared as numbers and not through tavCRC32(), which ties the stored names to
// fixed values.
TEST_F(DesignFileTest, MenuBytesReadBackToTheWrittenRecords)
{
    tavGUIDesignData design;
    ASSERT_TRUE(read(kMenu, design));
    ASSERT_EQ(1u, design.assets.size());
    EXPECT_EQ(0x63503670u, design.assets[0].hash);
    EXPECT_EQ("gui/bg", design.assets[0].path);
    ASSERT_EQ(1u, design.screens.size());
    EXPECT_EQ(0xD006E7B5u, design.screens[0].id);
    ASSERT_EQ(1u, design.screens[0].widgets.size());
    const tavGUIDesignWidgetRecord& play = design.screens[0].widgets[0];
    EXPECT_EQ(eGUIDesignButton, play.type);
    EXPECT_EQ(320, play.x);
    EXPECT_EQ(200, play.y);
    EXPECT_EQ(1, play.hAlign);
    EXPECT_EQ(0xF9F6EA5Du, play.id);
    EXPECT_EQ("Play", play.text);
    EXPECT_EQ("", play.font);
    EXPECT_EQ(0x000000FFu, play.colour);
}

// The reader's records written again give the same bytes, for every type.
TEST_F(DesignFileTest, EveryWidgetTypeSurvivesReadingAndWritingAgain)
{
    std::string bytes = write(everyTypeDesign());
    tavGUIDesignData design;
    ASSERT_TRUE(read(bytes, design));
    ASSERT_EQ(2u, design.screens.size());
    ASSERT_EQ(11u, design.screens[0].widgets.size());
    // Bytes are compared, not records, because a layout stores only some of the fields. A geometry
    // point, for example, has no room for its radius or text, so those come back as defaults.
    EXPECT_EQ(bytes, write(design));

    const tavGUIDesignWidgetRecord& text = design.screens[0].widgets[1];
    EXPECT_EQ(eGUIDesignStaticText, text.type);
    EXPECT_EQ("key2", text.text);
    EXPECT_EQ((std::vector<tINT32>{1, 5, 6, 7, 8}),
              (std::vector<tINT32>{text.rectFlag, text.left, text.top, text.right, text.bottom}));
    const tavGUIDesignWidgetRecord& slider = design.screens[0].widgets[6];
    EXPECT_EQ(eGUIDesignSliderBar, slider.type);
    EXPECT_EQ(100.5f, slider.xMaximum);
    EXPECT_EQ(-2.25f, slider.yMaximum);
    EXPECT_EQ(-7, slider.x);
    EXPECT_EQ("mainfont", slider.font);
    const tavGUIDesignWidgetRecord& circle = design.screens[0].widgets[10];
    EXPECT_EQ(eGUIDesignGeometryCircle, circle.type);
    EXPECT_EQ(41u, circle.radius);
    EXPECT_EQ(eGUIDesignAssetBinary, design.assets[1].type);
}

// Each record size is the count of bytes after its size field.
TEST_F(DesignFileTest, RecordSizesCountTheBytesAfterTheSizeField)
{
    tavGUIDesignData design;
    tavGUIDesignWidgetRecord point;
    point.type = eGUIDesignGeometryPoint;
    point.font = "ab";
    design.screens.push_back({1, {point, point}});
    std::string bytes = write(design);
    // Type byte, nine 4-byte common fields and the 7-byte font: 44.
    const size_t firstSize = 4 + 4 + 16 + 4;
    // The font "ab" takes 4 + 2 + 1 = 7 bytes, so a record has 1 + 36 + 7 = 44. Each widget adds a
    // version and a size field in front, which makes the file 28 + 4 + 44 + 4 + 4 + 44 = 128
    // bytes.
    ASSERT_EQ(firstSize + 4 + 44 + 4 + 4 + 44, bytes.size());
    EXPECT_EQ(44, static_cast<unsigned char>(bytes[firstSize]));
    EXPECT_EQ(44, static_cast<unsigned char>(bytes[firstSize + 4 + 44 + 4]));
}

// The values lie below, between and above the type numbers in everyTypeDesign(). One such widget
// makes the whole save fail.
TEST_F(DesignFileTest, WriterRefusesTypesWithoutALayout)
{
    for (tUINT8 type : {0, 1, 9, 10, 14, 16, 255})
    {
        tavGUIDesignData design;
        tavGUIDesignWidgetRecord w;
        w.type = type;
        design.screens.push_back({1, {w}});
        EXPECT_FALSE(tavSaveGUIDesign("/gui/bad", design)) << int(type);
    }
}

TEST_F(DesignFileTest, EightZeroBytesAreAnEmptyDesign)
{
    tavGUIDesignData design;
    EXPECT_TRUE(read(std::string(8, '\0'), design));
    EXPECT_TRUE(design.assets.empty());
    EXPECT_TRUE(design.screens.empty());
}

// A type without a layout is skipped by its record size; the next widget is
// read in step.
TEST_F(DesignFileTest, UnknownWidgetTypeIsSkippedByItsRecordSize)
{
    tavGUIDesignData source = menuDesign();
    source.screens[0].widgets.push_back(source.screens[0].widgets[0]);
    source.screens[0].widgets[1].text = "Quit";
    std::string bytes = write(source);
    tavGUIDesignData design;
    // The type is changed in the bytes because the writer refuses to save type 9. The record's
    // true size stays in place, which is what lets the reader find the next widget.
    ASSERT_TRUE(read(patched(bytes, kWidgetTypeAt, 9, 1), design));
    ASSERT_EQ(1u, design.screens[0].widgets.size());
    EXPECT_EQ("Quit", design.screens[0].widgets[0].text);
    EXPECT_TRUE(logged("Warn", "Unknown widget type: 9"));
}

// Every cut of a design gives a partial design and a line naming the file.
TEST_F(DesignFileTest, EveryTruncationGivesAPartialDesign)
{
    std::string bytes = write(everyTypeDesign());
    for (size_t length = 0; length < bytes.size(); length++)
    {
        // Without clearing, the warning from the first cut would satisfy the check for the later
        // ones.
        capturedLog().clear();
        tavGUIDesignData design;
        // Even length 0 counts as cut short, since a complete design needs at least its two
        // counts.
        EXPECT_FALSE(read(bytes.substr(0, length), design)) << length;
        EXPECT_TRUE(logged("Warn", "GUI design '/gui/in.dat' is cut short or damaged; the rest is not read"))
            << length;
        EXPECT_LE(design.assets.size(), 2u);
        EXPECT_LE(design.screens.size(), 2u);
    }
}

// One field of the menu design overwritten with a false value, and what the reader should then
// report: whether it got through the file, and how many screens and widgets it kept. The widget
// count applies to the first screen.
struct DamageCase
{
    size_t at;
    tUINT32 value;
    size_t width;
    bool whole;
    size_t screens;
    size_t widgets;
};

// Counts, lengths and sizes that lie stop the reading at the file's end.
TEST_F(DesignFileTest, LyingCountsAndLengthsStopAtTheEnd)
{
    // A false count keeps the records that are really there: with 0xFFFFFFFF screens the one
    // screen and its button remain. A false string length loses the widget it belongs to, but its
    // screen stays. In the row with type 200 the size field is untouched, so the skip ends exactly
    // at the end of the file and the read is whole, with no widget.
    const DamageCase cases[] = {
        {kAssetPathLengthAt, 0x7FFFFFFF, 4, false, 0, 0},
        {kScreenCountAt, 0xFFFFFFFF, 4, false, 1, 1},
        {kWidgetCountAt, 0xFFFFFFFF, 4, false, 1, 1},
        {kFontLengthAt, 0x10000000, 4, false, 1, 0},
        {kTextLengthAt, 1000, 4, false, 1, 0},
        // A size the layout does not need is not read for a known type.
        {kWidgetSizeAt, 0xFFFFFFFF, 4, true, 1, 1},
        // An unknown type whose size runs past the end, or is zero.
        {kWidgetTypeAt, 200, 1, true, 1, 0},
        {kWidgetSizeAt, 0, 4, true, 1, 1},
    };
    for (const DamageCase& c : cases)
    {
        std::string bytes = patched(kMenu, c.at, c.value, c.width);
        tavGUIDesignData design;
        EXPECT_EQ(c.whole, read(bytes, design)) << c.at << " " << c.value;
        ASSERT_EQ(c.screens, design.screens.size()) << c.at << " " << c.value;
        // A false path length ends the reading within the asset table, so there is no first screen
        // to look into.
        if (c.screens)
        {
            EXPECT_EQ(c.widgets, design.screens[0].widgets.size()) << c.at << " " << c.value;
        }
    }
}

// Only the asset table is left, with a count far beyond it.
TEST_F(DesignFileTest, AHugeAssetCountStopsAfterTheAssetsThere)
{
    // The cut at 0x1c leaves the asset count and one complete asset. The reader must go by the
    // bytes it finds, as 0xFFFFFFFF entries could not be set aside in advance.
    std::string bytes = patched(kMenu.substr(0, kScreenCountAt), kAssetCountAt, 0xFFFFFFFF);
    tavGUIDesignData design;
    EXPECT_FALSE(read(bytes, design));
    EXPECT_EQ(1u, design.assets.size());
    EXPECT_EQ("gui/bg", design.assets[0].path);
}

// For a known type a false size does no harm, but for an unknown one it is the only way to the
// next record. The first size reaches past the end of the file. The second, 0, does not even cover
// the type byte, which the size includes and which has been read by then.
TEST_F(DesignFileTest, UnknownTypeWithALyingSizeStops)
{
    std::string bytes = patched(patched(kMenu, kWidgetTypeAt, 200, 1), kWidgetSizeAt, 0xFFFFFF00);
    tavGUIDesignData design;
    EXPECT_FALSE(read(bytes, design));
    bytes = patched(patched(kMenu, kWidgetTypeAt, 200, 1), kWidgetSizeAt, 0);
    EXPECT_FALSE(read(bytes, design));
}

TEST_F(DesignFileTest, ANegativeStringLengthIsAnEmptyString)
{
    // The text's 5 bytes become part of the colour and what follows: the
    // stored length -1 consumes only itself.
    std::string bytes = patched(kMenu, kTextLengthAt, 0xFFFFFFFF);
    // With "Play" and its terminator gone, the colour directly follows the length. It comes out as
    // 0x000000FF only if the reader took nothing for the text.
    bytes.erase(kTextLengthAt + 4, 5);
    tavGUIDesignData design;
    ASSERT_TRUE(read(bytes, design));
    EXPECT_EQ("", design.screens[0].widgets[0].text);
    EXPECT_EQ(0x000000FFu, design.screens[0].widgets[0].colour);
}

// A record of version 2 is a damaged file: named in a warning, that record
// dropped, the records after it still read.
TEST_F(DesignFileTest, ARecordOfVersionTwoIsSkippedAsDamaged)
{
    // Each version field comes first in its record: the asset's right after the 4-byte asset
    // count, the widget's 4 bytes before its size field at 0x34.
    const size_t kAssetVersionAt = 0x04;
    const size_t kWidgetVersionAt = 0x30;
    struct Case
    {
        size_t at;
        const char* record;
        // Counts expected after the skip. Dropping a screen takes its widget along, while dropping
        // a widget leaves the screen in place but empty.
        size_t assets, screens, widgets;
    } cases[] = {{kAssetVersionAt, "asset", 0, 1, 1},
                 {kScreenVersionAt, "screen", 1, 0, 0},
                 {kWidgetVersionAt, "widget", 1, 1, 0}};
    for (const Case& c : cases)
    {
        capturedLog().clear();
        tavGUIDesignData design;
        // The result stays true: a record of another version is passed over and the reading goes
        // on to the end of the file.
        EXPECT_TRUE(read(patched(kMenu, c.at, 2), design)) << c.record;
        EXPECT_TRUE(logged("Warn", std::string("GUI design '/gui/in.dat' is damaged: a ") + c.record +
                           " record of version 2 is skipped"))
            << c.record;
        EXPECT_EQ(c.assets, design.assets.size()) << c.record;
        ASSERT_EQ(c.screens, design.screens.size()) << c.record;
        if (c.screens)
        {
            EXPECT_EQ(c.widgets, design.screens[0].widgets.size()) << c.record;
        }
    }
}
