/*
 * Makes one GUI widget from one design record. The record's type picks a builder, which cuts sizes
 * and places to a bounded range, fetches textures and animation sets from the design by index, and
 * asks the GUI for the widget. The settings common to all types are applied afterwards, in one
 * place. The design must already hold its assets, since they are looked up while the widget is
 * being made.
 */
#include "utils/guidesign/guidesignwidgets.h"

#include "core/text/tavtext.h"
#include "graphics/texture.h"
#include "graphics/texture_animation.h"
#include "gui/gui.h"
#include "gui/guiparams.h"
#include "gui/skin.h"
#include "gui/sliderbar.h"
#include "gui/viewport.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"

#include <algorithm>

namespace
{
// Sizes and places beyond any screen are cut back, so that no rectangle
// arithmetic overflows on a damaged file.
const tUINT32 kLargestSize = 0xFFFF;
// With sizes up to 65535 and places within 65536 of zero, a place plus or minus a size stays
// within 131071, far inside the signed 32-bit range.
const tINT32 kFarthestCoordinate = 0x10000;

tINT32 size(tUINT32 value)
{
    // The limit is applied before the cast to signed, so 0xFFFFFFFF becomes 65535 and not -1.
    return static_cast<tINT32>(std::min(value, kLargestSize));
}

tINT32 coordinate(tINT32 value)
{
    return std::clamp(value, -kFarthestCoordinate, kFarthestCoordinate);
}

// Alignment 1 moves back by half the size (rounded down), 2 by the whole.
tINT32 aligned(tINT32 position, tINT32 extent, tINT32 alignment)
{
    // At position 100 with extent 25, alignment 1 gives 100 - 12 = 88 and alignment 2 gives 75.
    // Other codes leave the position as it is.
    if (alignment == 1)
        return position - static_cast<tINT32>(static_cast<tUINT32>(extent) / 2);
    if (alignment == 2)
        return position - extent;
    return position;
}

CTAVTexture* textureAt(const GUIDesign& design, tUINT32 index)
{
    // An index past the end, an asset without data and an asset of another kind all end as null
    // here, so callers have one case to test.
    return dynamic_cast<CTAVTexture*>(design.getAssetData(index));
}

CTAVTextureAnimationData* animationSetAt(const GUIDesign& design, tUINT32 index)
{
    return dynamic_cast<CTAVTextureAnimationData*>(design.getAssetData(index));
}

// Left, right, top, bottom from the file's left, top, right, bottom.
tavRect fileRect(const tavGUIDesignWidgetRecord& r)
{
    return tavRect{coordinate(r.left), coordinate(r.right), coordinate(r.top), coordinate(r.bottom)};
}

tavWidget* staticImage(const tavGUIDesignWidgetRecord& r, const GUIDesign& design, tINT32 x, tINT32 y)
{
    CTAVTexture* texture = textureAt(design, r.assetIndex);
    tINT32 width = size(r.width);
    tINT32 height = size(r.height);
    // A stored size of 0 means the size of the texture's region, settled for each side by itself.
    // Without a texture it stays 0. This has to come before the alignment below, which moves the
    // image by its final size.
    if (texture && width == 0)
        width = size(texture->getRegionPixelWidth(r.region));
    if (texture && height == 0)
        height = size(texture->getRegionPixelHeight(r.region));
    tavGUIImageParams params(texture, static_cast<tINT32>(r.region), static_cast<tINT32>(r.value),
                             tavColorRGBA(r.colour), width, height);
    return CTAVGUI::get()->createStaticImage(aligned(x, width, r.hAlign), aligned(y, height, r.vAlign), params, 0);
}

tavWidget* staticText(const tavGUIDesignWidgetRecord& r, tINT32 x, tINT32 y)
{
    // The record holds a key, and the text shown is looked up from it.
    const char* text = tavGetText(r.text.c_str(), 0);
    tavColorRGBA colour(r.colour);
    // Position and alignment codes are handed on as they are, as the extent of the text is not
    // known here. The layout rectangle is passed only when its flag is set, and x and y are not
    // added to it.
    if (r.rectFlag)
        return CTAVGUI::get()->createStaticText(x, y, r.hAlign, r.vAlign, tavGUITextParams(text, colour, fileRect(r)), 0);
    return CTAVGUI::get()->createStaticText(x, y, r.hAlign, r.vAlign, tavGUITextParams(text, colour), 0);
}

tavWidget* button(const tavGUIDesignWidgetRecord& r, tINT32 x, tINT32 y)
{
    CTAVGUISkin* skin = CTAVGUI::get()->getSkin();
    // The file stores only a width for buttons, with 0 meaning the skin's default; the height
    // comes from the skin in either case.
    tINT32 width = r.width ? size(r.width) : skin->getDefaultButtonWidth();
    tINT32 height = skin->getDefaultButtonHeight();
    tavGUIButtonParams params(tavGetText(r.text.c_str(), 0), static_cast<tUINT32>(width), tavColorRGBA(r.colour), 0);
    return CTAVGUI::get()->createButton(aligned(x, width, r.hAlign), aligned(y, height, r.vAlign), params, 0);
}

// An image button of an asset needs its texture for its size; without one
// the widget is not made.
tavWidget* imageButton(const tavGUIDesignWidgetRecord& r, const GUIDesign& design, tINT32 x, tINT32 y)
{
    CTAVGUI* gui = CTAVGUI::get();
    // This one index selects a button drawn from the skin by its image kind, sized by the skin's
    // region 4 whatever the kind. Any other index that gives no texture yields no button.
    if (r.assetIndex == kGUIDesignNoAsset)
    {
        CTAVGUISkin* skin = gui->getSkin();
        tINT32 width = skin->getRegion4Width();
        tINT32 height = skin->getRegion4Height();
        return gui->createImageButton(aligned(x, width, r.hAlign), aligned(y, height, r.vAlign),
                                      tavGUIImageButtonParams(static_cast<tINT32>(r.imageKind)), nullptr, 0, 0);
    }
    CTAVTexture* texture = textureAt(design, r.assetIndex);
    if (!texture)
        return nullptr;
    // The record carries no size for this type, so the region's pixel size serves for the
    // alignment.
    tINT32 width = size(texture->getRegionPixelWidth(r.region));
    tINT32 height = size(texture->getRegionPixelHeight(r.region));
    return gui->createImageButton(aligned(x, width, r.hAlign), aligned(y, height, r.vAlign),
                                  tavGUIImageButtonParams(texture, static_cast<tINT32>(r.region)), nullptr, 0, 0);
}

tavWidget* hotSpot(const tavGUIDesignWidgetRecord& r, tINT32 x, tINT32 y)
{
    tINT32 width = size(r.width);
    tINT32 height = size(r.height);
    return CTAVGUI::get()->createHotSpot(aligned(x, width, r.hAlign), aligned(y, height, r.vAlign),
                                         tavGUISize(width, height), nullptr, 0, 0);
}

// Aligned by the widget itself, by the size it shows.
tavWidget* dynamicImage(const tavGUIDesignWidgetRecord& r, const GUIDesign& design, tINT32 x, tINT32 y)
{
    tavGUIDynamicImageParams params;
    params.texture = textureAt(design, r.assetIndex);
    params.set = animationSetAt(design, r.animationAssetIndex);
    // The animation is looked up by its id inside the set, so without a set there is none. The
    // still texture is fetched independently, and either may be null.
    params.animation = params.set ? params.set->findAnimation(r.animationId) : nullptr;
    params.width = size(r.width);
    params.height = size(r.height);
    params.hAlign = r.hAlign;
    params.vAlign = r.vAlign;
    return CTAVGUI::get()->createDynamicImage(x, y, params, 0);
}

// Slider bars ignore the alignment codes.
tavWidget* sliderBar(const tavGUIDesignWidgetRecord& r, tINT32 x, tINT32 y)
{
    // Edges go in as left, right, top, bottom: x 10, y 20, width 100 and height 16 give 10, 110,
    // 20, 36.
    tavRect rect{x, x + size(r.width), y, y + size(r.height)};
    return CTAVGUI::get()->createSliderBar(rect, tavGUISliderParams(r.xMaximum, r.yMaximum, 0.0f), 0);
}

tavWidget* viewportArea(const tavGUIDesignWidgetRecord& r)
{
    // The record's own rectangle places the viewport; the common x and y and the alignment codes
    // play no part.
    return CTAVGUI::get()->createViewportArea(fileRect(r), tavGUIViewportParams(nullptr), 0);
}

tavWidget* makeWidget(const tavGUIDesignWidgetRecord& r, const GUIDesign& design)
{
    tINT32 x = coordinate(r.x);
    tINT32 y = coordinate(r.y);
    switch (r.type)
    {
    case eGUIDesignStaticImage: return staticImage(r, design, x, y);
    case eGUIDesignStaticText: return staticText(r, x, y);
    case eGUIDesignButton: return button(r, x, y);
    case eGUIDesignImageButton: return imageButton(r, design, x, y);
    case eGUIDesignHotSpot: return hotSpot(r, x, y);
    case eGUIDesignDynamicImage: return dynamicImage(r, design, x, y);
    case eGUIDesignSliderBar: return sliderBar(r, x, y);
    case eGUIDesignViewportArea: return viewportArea(r);
    // The geometry types have a layout in the file but no widget, so they end here.
    default: return nullptr;
    }
}
} // namespace

tavWidget* tavCreateDesignWidget(const tavGUIDesignWidgetRecord& record, const GUIDesign& design)
{
    tavWidget* widget = makeWidget(record, design);
    if (!widget)
        return nullptr;
    // Settings are applied only once a widget exists, and the caller leaves out a record that gave
    // null.
    widget->setFlagWord(record.flagWord);
    widget->setFontByName(record.font.c_str());
    widget->setId(record.id);
    widget->setTag(record.tag);
    // Only zero hides or disables; any other value leaves the widget in the state it already has.
    if (!record.visible)
        widget->hide();
    if (!record.enabled)
        widget->disable();
    return widget;
}
