// The picture book's chapter menu: a button a chapter and a button a game,
// each open once the reader has got that far in the book.
#pragma once

#include "app/matrixgameengineworld.h"

class BookMenuWorld : public CMatrixGameEngineWorld
{
public:
    explicit BookMenuWorld(tINT32 world) : CMatrixGameEngineWorld(world) {}

    // Shows the menu screen and opens the chapters and games reached.
    void init() override;
    void update(tFLOAT32 dt) override {}
    void draw() override;

    // A chapter opens its first page; a game starts over the menu.
    tINT32 onActivated(tavWidget* widget) override;
};
