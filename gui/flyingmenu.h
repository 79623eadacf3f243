// The game's menu layout: title, back button and items in one centred
// column. When a menu opens its items fly in from alternate sides of the
// screen and become usable once they have arrived; when it is left they
// fly on and off the other side. Subclasses supply show, draw and
// onItemChosen.
#pragma once

#include "gui/gamemenuhandler.h"

struct CFlyingMenuParams
{
    // Pixels per second.
    tFLOAT32 flyInSpeed = 540.0f;
    tFLOAT32 flyOutSpeed = 600.0f;
    // With 0 the items are placed directly and stay usable.
    tINT32 alternate = 1;
};

class CFlyingMenu : public CTAVMenu
{
public:
    // The screen width and the skin's button width are taken here, once.
    explicit CFlyingMenu(const CFlyingMenuParams& params = CFlyingMenuParams());

    tINT32 getTitlePosition(CGameMenuHandler* handler, tavPoint2i& out, const char* title) override;
    tINT32 getAreaPosition(CGameMenuHandler* handler, tavPoint2i& out) override;
    tINT32 getItemPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tavWidget* item) override;
    tINT32 layoutItems(CGameMenuHandler* handler) override;
    tINT32 flyIn(CGameMenuHandler* handler, tFLOAT32 frameTime) override;
    tINT32 disableItems(CGameMenuHandler* handler) override;
    tINT32 flyOut(CGameMenuHandler* handler, tFLOAT32 frameTime) override;

    tINT32 getCentreX() const { return m_iCentreX; }

private:
    CFlyingMenuParams m_Params;
    tINT32 m_iScreenWidth;
    tINT32 m_iDefaultItemWidth;
    tINT32 m_iCentreX;
};
