// The farm figures of the picture book's games: a pig, a sheep, a cow and a
// duck facing right, a red barn, drawn at any scale with the drawing kit.
#pragma once

#include "assetgen.h"

namespace farmdraw
{
enum tavFarmFace
{
    eFaceHappy,
    eFaceBlink,
    eFaceSurprised,
    eFaceSad
};

// How a figure stands in one animation frame.
struct tavFarmPose
{
    // -1..1: how far the legs swing apart.
    tFLOAT32 legs = 0.0f;
    // Pixels the body rises above its feet.
    tFLOAT32 lift = 0.0f;
    // 0..1: flattened by a landing.
    tFLOAT32 squash = 0.0f;
    tavFarmFace face = eFaceHappy;
    // The legs hang straight down, as when lifted by the scruff.
    bool dangling = false;
};

tavFarmPose pose(tFLOAT32 legs, tFLOAT32 lift, tFLOAT32 squash, tavFarmFace face, bool dangling = false);
// On its feet, the legs apart by the amount.
tavFarmPose standing(tFLOAT32 legs, tavFarmFace face = eFaceHappy);

// Where a figure is drawn: the top-left of its 120 x 96 cell and a scale.
struct tavFarmPlace
{
    tavAssetPicture& picture;
    tFLOAT32 x;
    tFLOAT32 y;
    tFLOAT32 scale;
};

const tUINT32 kFarmCellWidth = 120;
const tUINT32 kFarmCellHeight = 96;

void pig(const tavFarmPlace& place, const tavFarmPose& pose);
// A sheep with pale blue wool.
void sheep(const tavFarmPlace& place, const tavFarmPose& pose);
void cow(const tavFarmPlace& place, const tavFarmPose& pose);
void duck(const tavFarmPlace& place, const tavFarmPose& pose);
// A barn of the size, its doors at the given heights (pixels from its top).
void barn(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, const std::vector<tINT32>& doors);
// Yellow four-pointed sparkles around the point.
void sparkles(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 size);
} // namespace farmdraw
