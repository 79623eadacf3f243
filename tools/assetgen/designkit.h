// Widget records for the worlds' GUI designs, one maker a widget type, so
// that each world's writer lays out its screens without repeating fields.
// Ids are numbers a world reads, or the CRC-32 of a name (`named`).
#pragma once

#include "utils/guidesign/guidesignformat.h"

namespace assetdesign
{
tUINT32 named(const char* name);

// A line of text; centred on x unless left is asked for.
tavGUIDesignWidgetRecord text(tUINT32 id, tINT32 x, tINT32 y, const char* key, tUINT32 colour,
                              bool centred = true);
tavGUIDesignWidgetRecord hotSpot(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height);
// A skinned button with its label, centred on x.
tavGUIDesignWidgetRecord button(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, const char* key, tUINT32 colour);
// An image button drawn from the asset's pressed, normal and lit regions.
tavGUIDesignWidgetRecord imageButton(tUINT32 id, tINT32 x, tINT32 y, tUINT32 assetIndex, tUINT32 region = 0);
tavGUIDesignWidgetRecord staticImage(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height,
                                     tUINT32 assetIndex, tUINT32 region = 0);
// An image whose region the named animation of the set plays.
tavGUIDesignWidgetRecord dynamicImage(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height,
                                      tUINT32 assetIndex, tUINT32 animationAssetIndex, const char* animation);
tavGUIDesignWidgetRecord sliderBar(tUINT32 id, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height,
                                   tFLOAT32 xMaximum, tFLOAT32 yMaximum);
// A texture asset of the design, found by the CRC-32 of its path.
tavGUIDesignAssetRecord texture(const std::string& path);
// A file read whole, found by the CRC-32 of its path.
tavGUIDesignAssetRecord binaryFile(const std::string& path);
tavGUIDesignAssetRecord animation(const std::string& path);
// A texture asset found by a name of its own, loaded from the path.
tavGUIDesignAssetRecord namedTexture(const char* name, const std::string& path);
} // namespace assetdesign
