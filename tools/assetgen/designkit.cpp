/*
 * Fills in the widget and asset records that a GUI design is made of. Each widget maker starts
 * from the shared widget(), which sets the type, id and position, and then sets the fields its own
 * type uses, so the rest keep what a new record holds. The asset makers pair a path with an asset
 * type and a CRC-32 id. No state is kept between calls, and arguments go into the records
 * unchecked.
 */
#include "designkit.h"

#include "core/crc/crc32.h"

namespace assetdesign
{
namespace
{
tavGUIDesignWidgetRecord widget(tUINT8 type, tUINT32 id, tINT32 x, tINT32 y)
{
    tavGUIDesignWidgetRecord w;
    w.type = type;
    w.id = id;
    w.x = x;
    w.y = y;
    return w;
}
} // namespace

// The asset makers below hash with the same function, so named("x") equals the id that
// namedTexture("x", path) gives its asset.
tUINT32 named(const char* name)
{
    return tavCRC32(name);
}

tavGUIDesignWidgetRecord text(tUINT32 id, tINT32 x, tINT32 y, const char* key, tUINT32 colour, bool centred)
{
    tavGUIDesignWidgetRecord w = widget(eGUIDesignStaticText, id, x, y);
    w.hAlign = centred ? 1 : 0;
    w.text = key;
    w.colour = colour;
    return w;
}

tavGUIDesignWidgetRecord hotSpot(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height)
{
    tavGUIDesignWidgetRecord w = widget(eGUIDesignHotSpot, id, x, y);
    w.width = width;
    w.height = height;
    return w;
}

tavGUIDesignWidgetRecord button(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, const char* key, tUINT32 colour)
{
    tavGUIDesignWidgetRecord w = widget(eGUIDesignButton, id, x, y);
    w.hAlign = 1;
    w.width = width;
    w.text = key;
    w.colour = colour;
    return w;
}

tavGUIDesignWidgetRecord imageButton(tUINT32 id, tINT32 x, tINT32 y, tUINT32 assetIndex, tUINT32 region)
{
    tavGUIDesignWidgetRecord w = widget(eGUIDesignImageButton, id, x, y);
    w.imageKind = 4;
    w.assetIndex = assetIndex;
    w.region = region;
    return w;
}

tavGUIDesignWidgetRecord staticImage(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height,
                                     tUINT32 assetIndex, tUINT32 region)
{
    tavGUIDesignWidgetRecord w = widget(eGUIDesignStaticImage, id, x, y);
    w.width = width;
    w.height = height;
    w.assetIndex = assetIndex;
    w.region = region;
    return w;
}

tavGUIDesignWidgetRecord dynamicImage(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height,
                                      tUINT32 assetIndex, tUINT32 animationAssetIndex, const char* animation)
{
    tavGUIDesignWidgetRecord w = widget(eGUIDesignDynamicImage, id, x, y);
    w.width = width;
    w.height = height;
    w.assetIndex = assetIndex;
    w.animationAssetIndex = animationAssetIndex;
    // The record carries the hash and not the text, so a change of case or spelling in the name
    // selects a different id.
    w.animationId = named(animation);
    return w;
}

tavGUIDesignWidgetRecord sliderBar(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height,
                                   tFLOAT32 xMaximum, tFLOAT32 yMaximum)
{
    tavGUIDesignWidgetRecord w = widget(eGUIDesignSliderBar, id, x, y);
    w.width = width;
    w.height = height;
    w.xMaximum = xMaximum;
    w.yMaximum = yMaximum;
    return w;
}

tavGUIDesignAssetRecord texture(const std::string& path)
{
    // The path gives both the id and the place to load from, so moving the file changes the id
    // that widgets or worlds must look for.
    return {tavCRC32(path), eGUIDesignAssetTexture, path};
}

tavGUIDesignAssetRecord namedTexture(const char* name, const std::string& path)
{
    // Here the id hangs on the name alone, so the path can change without disturbing whatever
    // looks the texture up.
    return {tavCRC32(name), eGUIDesignAssetTexture, path};
}

tavGUIDesignAssetRecord binaryFile(const std::string& path)
{
    return {tavCRC32(path), eGUIDesignAssetBinary, path};
}

tavGUIDesignAssetRecord animation(const std::string& path)
{
    return {tavCRC32(path), eGUIDesignAssetAnimation, path};
}
} // namespace assetdesign
