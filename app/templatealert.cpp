/*
 * Lays out and draws an alert, and passes its steps to an optional chained handler. show looks up
 * the texts and gives them to the menu handler; draw later takes them back from there, already
 * translated, and paints fill, title, body and widgets in that order. The chained handler can stop
 * show and draw by returning 0, but its results for button placement and answers are ignored.
 */
#include "app/templatealert.h"

#include "core/text/tavtext.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "gui/gui.h"

namespace
{
const tINT32 kTitleY = 105;
const tINT32 kTextY = 155;
const tINT32 kButtonY = 260;
// Half the space between two answer buttons.
const tINT32 kButtonGap = 16;
const tavColorRGBA kFillColour(0x73626EFFu);
const tavColorRGBA kTextColour(0xF7E4BEFFu);

tINT32 screenCentreX()
{
    return CTAVGraphicsEngine::get()->getScreenWidth() / 2;
}

void drawCentredText(CTAVDrawSurface* surface, const char* font, const std::string& text, const tavPoint2i& at,
                     tINT32 wrapWidth)
{
    surface->setFontByName(font);
    surface->setTextColor(kTextColour);
    tavFontTextOptions options;
    options.iHAlign = 1;
    // A width of 0 means no wrapping, which the title uses.
    if (wrapWidth > 0)
    {
        options.bWordWrap = 1;
        options.WrapRect.left = 0;
        options.WrapRect.right = wrapWidth;
    }
    surface->drawText(text.c_str(), at.x, at.y, options);
}
}

CGameTemplateAlert::CGameTemplateAlert(const char* title, const char* body, CTAVMenu* followUp,
                                       tavGameAlertCallbackHandler* chained, tINT32 type)
    : CTAVAlert(title, body, followUp), m_pChained(chained), m_iType(type)
{
}

tINT32 CGameTemplateAlert::show(CGameMenuHandler* handler)
{
    // A veto still returns 1; the alert is just not handed to the menu handler.
    if (m_pChained && !m_pChained->show(handler))
        return 1;
    handler->showAlert(tavGetText(getTitle().c_str(), 0), tavGetText(getText().c_str(), 0), m_iType);
    return 1;
}

// Unlike the button position, the title and text positions are not offered to the chained handler.
tINT32 CGameTemplateAlert::getTitlePosition(CGameMenuHandler* handler, tavPoint2i& out, const char* title)
{
    out.x = screenCentreX();
    out.y = kTitleY;
    return 1;
}

tINT32 CGameTemplateAlert::getTextPosition(CGameMenuHandler* handler, tavPoint2i& out, const char* text)
{
    out.x = screenCentreX();
    out.y = kTextY;
    return 1;
}

tINT32 CGameTemplateAlert::getButtonPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index,
                                             tUINT32 count, tavWidget* button)
{
    const tINT32 centre = screenCentreX();
    const tINT32 width = button->getWidth();
    out.y = kButtonY;
    // x is the button's left edge. With the centre at 240 and a width of 100, a lone button starts
    // at 190; of two, the first starts at 124 and the second at 256, leaving 32 between them.
    if (count == 1)
        out.x = centre - width / 2;
    else if (index == 0)
        out.x = centre - kButtonGap - width;
    else
        out.x = centre + kButtonGap;
    // Asked last, so the chained handler finds the default position in out and may keep or change
    // it.
    if (m_pChained)
        m_pChained->getButtonPosition(handler, out, index, count, button);
    return 1;
}

tINT32 CGameTemplateAlert::draw(CGameMenuHandler* handler)
{
    if (m_pChained && !m_pChained->draw(handler))
        return 1;
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->clearTexture();
    surface->setColor(kFillColour);
    surface->drawRect();
    tavPoint2i at;
    getTitlePosition(handler, at, handler->getTitle().c_str());
    drawCentredText(surface, "titlefont", handler->getTitle(), at, 0);
    getTextPosition(handler, at, handler->getText().c_str());
    // The body wraps at three quarters of the surface: 360 on a width of 480.
    drawCentredText(surface, "mainfont", handler->getText(), at, surface->getWidth() * 3 / 4);
    // The widgets go last, or the fill would cover the buttons.
    CTAVGUI::get()->drawRoot();
    return 1;
}

tINT32 CGameTemplateAlert::onButton(CGameMenuHandler* handler, tUINTPTR id)
{
    // The chained handler hears the answer before the follow-up menu, if there is one, is opened.
    if (m_pChained)
        m_pChained->onButton(handler, id);
    if (getFollowUpMenu())
        handler->openMenu(getFollowUpMenu(), 0, 0);
    return 1;
}
