// The binary GUI design file as plain records: a table of assets, then the
// screens with their widget records. The reader and the writer move every
// field through the same transfer functions, so both sides agree on the
// layout of each widget type by construction.
#pragma once

#include "core/tavlib/types.h"

#include <string>
#include <vector>

enum tavGUIDesignAssetType
{
    eGUIDesignAssetTexture = 0,
    eGUIDesignAssetAnimation = 1,
    eGUIDesignAssetBinary = 2
};

// Widget design types with a record layout; 0, 1, 9, 10, 14 and those above
// 15 have none.
enum tavGUIDesignWidgetType
{
    eGUIDesignStaticImage = 2,
    eGUIDesignStaticText = 3,
    eGUIDesignButton = 4,
    eGUIDesignImageButton = 5,
    eGUIDesignHotSpot = 6,
    eGUIDesignDynamicImage = 7,
    eGUIDesignSliderBar = 8,
    eGUIDesignViewportArea = 11,
    eGUIDesignGeometryRect = 12,
    eGUIDesignGeometryPoint = 13,
    eGUIDesignGeometryCircle = 15
};

// Every record starts with version 1.
const tUINT32 kGUIDesignVersion = 1;
// An image button or dynamic image without an asset of its own.
const tUINT32 kGUIDesignNoAsset = 0xFFFFFFFF;

struct tavGUIDesignAssetRecord
{
    tUINT32 hash = 0;
    tUINT8 type = eGUIDesignAssetTexture;
    // The resource's path without extension.
    std::string path;
};

// One widget: the common block, then the fields of its type (those of other
// types keep their start values and are not stored).
struct tavGUIDesignWidgetRecord
{
    tUINT8 type = eGUIDesignHotSpot;

    tINT32 x = 0;
    tINT32 y = 0;
    tINT32 visible = 1;
    tINT32 enabled = 1;
    tUINT32 tag = 0;
    std::string font;
    tUINT32 flagWord = 0;
    tINT32 hAlign = 0;
    tINT32 vAlign = 0;
    tUINT32 id = 0;

    // Sizes: static image, button (width), hot spot, dynamic image, slider
    // bar, geometry rectangle.
    tUINT32 width = 0;
    tUINT32 height = 0;
    // Static image, image button and dynamic image (its picture).
    tUINT32 assetIndex = kGUIDesignNoAsset;
    tUINT32 region = 0;
    // Static image drawing style.
    tUINT32 value = 0;
    // Packed 0xRRGGBBAA: static image, static text, button, dynamic image.
    tUINT32 colour = 0xFFFFFFFF;
    // Static text and button: the text key.
    std::string text;
    // Static text layout rectangle, and the viewport area's rectangle.
    tINT32 rectFlag = 0;
    tINT32 left = 0;
    tINT32 top = 0;
    tINT32 right = 0;
    tINT32 bottom = 0;
    // Image button.
    tUINT32 imageKind = 0;
    // Dynamic image.
    tUINT32 animationAssetIndex = kGUIDesignNoAsset;
    tUINT32 animationId = 0;
    // Slider bar.
    tFLOAT32 xMaximum = 0.0f;
    tFLOAT32 yMaximum = 0.0f;
    // Geometry circle.
    tUINT32 radius = 0;
    // The words no reader uses (viewport area, geometry circle).
    tUINT32 unused = 0;
};

struct tavGUIDesignScreenRecord
{
    tUINT32 id = 0;
    std::vector<tavGUIDesignWidgetRecord> widgets;
};

struct tavGUIDesignData
{
    std::vector<tavGUIDesignAssetRecord> assets;
    std::vector<tavGUIDesignScreenRecord> screens;
};

// Whether the design type has a record layout.
bool tavGUIDesignTypeHasLayout(tINT32 type);

// The fields of one widget in file order after the common block. TArchive
// offers u32, i32, f32 and str, each answering false once the stream fails;
// TRecord is the record, const for a writer.
template <typename TArchive, typename TRecord>
bool tavGUIDesignTransferTypeData(TArchive& a, TRecord& r)
{
    switch (r.type)
    {
    case eGUIDesignStaticImage:
        return a.u32(r.assetIndex) && a.u32(r.region) && a.u32(r.width) && a.u32(r.height) && a.u32(r.value) &&
               a.u32(r.colour);
    case eGUIDesignStaticText:
        return a.str(r.text) && a.u32(r.colour) && a.i32(r.rectFlag) && a.i32(r.left) && a.i32(r.top) &&
               a.i32(r.right) && a.i32(r.bottom);
    case eGUIDesignButton:
        return a.u32(r.width) && a.str(r.text) && a.u32(r.colour);
    case eGUIDesignImageButton:
        return a.u32(r.imageKind) && a.u32(r.assetIndex) && a.u32(r.region);
    case eGUIDesignHotSpot:
    case eGUIDesignGeometryRect:
        return a.u32(r.width) && a.u32(r.height);
    case eGUIDesignDynamicImage:
        return a.u32(r.assetIndex) && a.u32(r.width) && a.u32(r.height) && a.u32(r.colour) &&
               a.u32(r.animationAssetIndex) && a.u32(r.animationId);
    case eGUIDesignSliderBar:
        return a.u32(r.width) && a.u32(r.height) && a.f32(r.xMaximum) && a.f32(r.yMaximum);
    case eGUIDesignViewportArea:
        return a.i32(r.left) && a.i32(r.top) && a.i32(r.right) && a.i32(r.bottom) && a.u32(r.unused);
    case eGUIDesignGeometryPoint:
        return true;
    case eGUIDesignGeometryCircle:
        return a.u32(r.radius) && a.u32(r.unused);
    default:
        return false;
    }
}

// The common block, in file order after the type byte.
template <typename TArchive, typename TRecord>
bool tavGUIDesignTransferCommon(TArchive& a, TRecord& r)
{
    return a.i32(r.x) && a.i32(r.y) && a.i32(r.visible) && a.i32(r.enabled) && a.u32(r.tag) && a.str(r.font) &&
           a.u32(r.flagWord) && a.i32(r.hAlign) && a.i32(r.vAlign) && a.u32(r.id);
}
