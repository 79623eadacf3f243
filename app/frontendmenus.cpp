/*
 * Runs a set of menus from language choice to quit, each supplying its items in show and reacting
 * in onItemChosen. CMenuSystemScenario::enter builds the menus and then the world, whose handler
 * opens the language menu; from there a menu hands control on through openMenu or
 * showPreviousMenu. The menus hold no pointers to one another but look each other up through the
 * current scenario, so they work only while one exists and has been entered.
 */
#include "app/frontendmenus.h"

#include "app/mounts.h"
#include "app/savegame.h"
#include "core/gamecode/gameengine.h"
#include "core/tavlib/utils.h"
#include "core/text/tavtext.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font.h"
#include "graphics/graphics.h"
#include "gui/gui.h"
#include "gui/skin.h"
#include "input/pointerstate.h"
#include "platform/wintel32/platformsetup.h"

namespace
{
const tUINT32 kSlotCount = 4;
const char* const kLanguageNames[] = {"English", "French", "Italian", "German", "Spanish", "Portuguese", nullptr};
// Parallel to kLanguageNames: the index of the chosen item picks the code, so both lists must keep
// the same order. The null that ends the names is not counted in kLanguageCount.
const char* const kLanguageCodes[] = {"en", "fr", "it", "de", "es", "pt"};
const tUINT32 kLanguageCount = 6;
const char* const kContinueTitle = "Do you want to continue?";
// Credits lines that start with these are drawn in colour, without them.
const char kRedMark = '_';
const char kBlueMark = '*';
// A font without a height still scrolls.
const tINT32 kFallbackLineHeight = 16;

// The values are the positions of the items in CMainMenu::show, so reordering that list means
// changing these too.
enum tavMainMenuItem
{
    eMainPlay = 0,
    eMainLoad = 1,
    eMainOptions = 2,
    eMainCredits = 3,
    eMainQuit = 4
};

// A CMenuSystemScenario must exist whenever this is called, since the pointer is dereferenced as
// it is.
CMenuSystemScenario& frontEnd()
{
    return *CMenuSystemScenario::current();
}

CTAVDrawSurface* displaySurface()
{
    return CTAVDrawSurfaceManager::get()->getDisplaySurface();
}

void fillSurface(CTAVDrawSurface* surface, const tavColorRGBA& colour)
{
    // The texture goes first, so that the rectangle comes out in the plain colour and not with an
    // image set by earlier drawing.
    surface->clearTexture();
    surface->setColor(colour);
    surface->drawRect();
}

void drawCentred(CTAVDrawSurface* surface, const char* text, tINT32 x, tINT32 y)
{
    tavFontTextOptions options;
    options.iHAlign = 1;
    surface->drawText(text, x, y, options);
}

// The text of the key for the count, with its first "%i" or "%d" replaced
// by the number. The text is never used as a format, so a translation
// cannot bring conversions of its own.
std::string numberedText(const char* key, tINT32 number)
{
    std::string text = tavGetText(key, number);
    // Only the first match is replaced: "Load Slot %i" with 3 becomes "Load Slot 3". "%d" is
    // looked for only when there is no "%i", and a text with neither comes back unchanged.
    size_t at = text.find("%i");
    if (at == std::string::npos)
        at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}
}

CMenuSystemScenario* CMenuSystemScenario::s_pCurrent = nullptr;

// The title is drawn before the GUI root, so widgets cover it where they overlap.
tINT32 CTemplateGameMenu::draw(CGameMenuHandler* handler)
{
    CTAVDrawSurface* surface = displaySurface();
    tavPoint2i at;
    getTitlePosition(handler, at, handler->getTitle().c_str());
    surface->setFontByName("titlefont");
    surface->setTextColor(tavColorRGBA::White);
    drawCentred(surface, handler->getTitle().c_str(), at.x, at.y);
    CTAVGUI::get()->drawRoot();
    return 1;
}

tINT32 CLanguageMenu::show(CGameMenuHandler* handler)
{
    handler->showMenu(tavGetText("Please select a language...", 0), kLanguageNames, 0);
    return 1;
}

tINT32 CLanguageMenu::getItemPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tavWidget* item)
{
    // Items are placed from the position of item 0, each four thirds of a button's height below
    // the one before. Multiplying before dividing keeps the rounding small: with a height of 20,
    // item 1 lies 26 lower and item 2 lies 53 lower, not 52.
    CFlyingMenu::getItemPosition(handler, out, 0, item);
    out.y += static_cast<tINT32>(index) * CTAVGUI::get()->getSkin()->getDefaultButtonHeight() * 4 / 3;
    return 1;
}

// The choice is only recorded here; update does the mounting later, so that draw can show the
// loading screen in between. An id past the last language is ignored, which keeps m_uChosen a
// valid index into kLanguageCodes.
tINT32 CLanguageMenu::onItemChosen(CGameMenuHandler* handler, tUINTPTR id)
{
    if (id >= kLanguageCount)
        return 1;
    m_uChosen = static_cast<tUINT32>(id);
    m_bLoading = true;
    // Two frames show the loading screen before the texts change.
    CTAVGameEngine::get()->skipUpdates(2);
    return 1;
}

tINT32 CLanguageMenu::update(CGameMenuHandler* handler, tFLOAT32 frameTime)
{
    if (!m_bLoading)
        return 1;
    m_bLoading = false;
    // Mounted before the main menu opens, because that menu fetches its labels with tavGetText in
    // show.
    mountLanguageText(kLanguageCodes[m_uChosen]);
    handler->openMenu(frontEnd().getMainMenu(), 0, 0);
    return 1;
}

tINT32 CLanguageMenu::draw(CGameMenuHandler* handler)
{
    // While loading, neither the title nor the GUI root is drawn, so the items give way to a white
    // screen.
    if (!m_bLoading)
        return CTemplateGameMenu::draw(handler);
    CTAVDrawSurface* surface = displaySurface();
    fillSurface(surface, tavColorRGBA::White);
    surface->setFontByName("titlefont");
    surface->setTextColor(tavColorRGBA::Black);
    drawCentred(surface, "Now Loading...", surface->getWidth() / 2, surface->getHeight() / 2);
    return 1;
}

tINT32 CMainMenu::show(CGameMenuHandler* handler)
{
    const char* const items[] = {tavGetText("Play", 0), tavGetText("Load Game", 0), tavGetText("Options", 0),
                                 tavGetText("Credits", 0), tavGetText("Quit", 0), nullptr};
    handler->showMenu(tavGetText("GameTitle", 0), items, 0);
    return 1;
}

tINT32 CMainMenu::onItemChosen(CGameMenuHandler* handler, tUINTPTR id)
{
    CTAVMenu* next = nullptr;
    switch (id)
    {
    case eMainLoad:
        next = frontEnd().getLoadMenu();
        break;
    case eMainOptions:
        next = frontEnd().getOptionsMenu();
        break;
    case eMainCredits:
        next = frontEnd().getCreditsMenu();
        break;
    case eMainQuit:
        next = frontEnd().getQuitMenu();
        break;
    default:
        // Play leads nowhere: the front end has no game of its own.
        break;
    }
    // An id without a case also leaves next null, and the main menu stays open.
    if (next)
        handler->openMenu(next, 0, 1);
    return 1;
}

// The alert gets a pointer to m_Answer, a member of the same menu, so the callback lives as long
// as the alert does.
CSlotMenu::CSlotMenu(const char* alertBody)
    : m_Answer(this), m_Alert(kContinueTitle, alertBody, nullptr, &m_Answer, eAlertYesNo)
{
}

void CSlotMenu::askAbout(CGameMenuHandler* handler, tINT32 slot)
{
    // Remembered because the answer arrives later through tavAnswer::onButton, which receives only
    // the id of the button.
    m_iAskedSlot = slot;
    handler->setAlert(&m_Alert);
}

// The one path to useSlot: taken directly for an empty save slot, and through Yes in the alert for
// an occupied one.
void CSlotMenu::useSlotAndReturn(CGameMenuHandler* handler, tINT32 slot)
{
    useSlot(slot);
    handler->openMenu(frontEnd().getMainMenu(), 0, 0);
}

// Yes (the first button) goes on with the slot; No asks again.
tINT32 CSlotMenu::tavAnswer::onButton(CGameMenuHandler* handler, tUINTPTR id)
{
    if (id == 0)
        m_pMenu->useSlotAndReturn(handler, m_pMenu->m_iAskedSlot);
    else
        handler->openMenu(m_pMenu, 0, 0);
    return 1;
}

CLoadGameMenu::CLoadGameMenu() : CSlotMenu("This will clear the current game.") {}

tINT32 CLoadGameMenu::show(CGameMenuHandler* handler)
{
    // One entry more than there are slots, all null, so the list still ends in a null when all
    // four saves exist.
    const char* items[kSlotCount + 1] = {};
    m_uSlotCount = 0;
    for (tINT32 slot = 0; slot < static_cast<tINT32>(kSlotCount); slot++)
    {
        if (!saveSlotExists(slot))
            continue;
        // Item positions and slot numbers differ once a slot is empty: with saves in slots 0 and
        // 2, m_Slots starts with 0 and 2, the labels read "Load Slot 1" and "Load Slot 3", and
        // choosing item 1 asks about slot 2.
        m_Slots[m_uSlotCount] = slot;
        m_Labels[m_uSlotCount] = numberedText("Load Slot %i", slot + 1);
        // Points into a member string, so it stays valid after show returns, until a later show
        // rewrites the label.
        items[m_uSlotCount] = m_Labels[m_uSlotCount].c_str();
        m_uSlotCount++;
    }
    handler->showMenu(tavGetText("Load Game", 0), items, 1);
    return 1;
}

tINT32 CLoadGameMenu::onItemChosen(CGameMenuHandler* handler, tUINTPTR id)
{
    // Without saves m_uSlotCount is 0 and no id gets through.
    if (id < m_uSlotCount)
        askAbout(handler, m_Slots[id]);
    return 1;
}

void CLoadGameMenu::useSlot(tINT32 slot)
{
    loadGame(slot);
}

CSaveGameMenu::CSaveGameMenu() : CSlotMenu("This will overwrite an existing save game.") {}

tINT32 CSaveGameMenu::show(CGameMenuHandler* handler)
{
    const char* items[kSlotCount + 1] = {};
    // Empty slots are listed too, so an item's index is its slot number and no table like the one
    // in CLoadGameMenu is needed.
    for (tINT32 slot = 0; slot < static_cast<tINT32>(kSlotCount); slot++)
    {
        // Numbered from 1, as the load menu lists them.
        m_Labels[slot] = saveSlotExists(slot) ? numberedText("Slot %d", slot + 1) : tavGetText("Empty Slot", 0);
        items[slot] = m_Labels[slot].c_str();
    }
    handler->showMenu(tavGetText("Save Game Slots", 0), items, 1);
    return 1;
}

tINT32 CSaveGameMenu::onItemChosen(CGameMenuHandler* handler, tUINTPTR id)
{
    if (id >= kSlotCount)
        return 1;
    const tINT32 slot = static_cast<tINT32>(id);
    // Checked again at the moment of choice instead of relying on the label. Only an occupied slot
    // needs the question; an empty one is saved to at once.
    if (saveSlotExists(slot))
    {
        askAbout(handler, slot);
        return 1;
    }
    useSlotAndReturn(handler, slot);
    return 1;
}

void CSaveGameMenu::useSlot(tINT32 slot)
{
    saveGame(slot);
}

tINT32 COptionsMenu::show(CGameMenuHandler* handler)
{
    const char* const items[] = {tavGetText("Audio", 0), tavGetText("Video", 0), tavGetText("Controls", 0), nullptr};
    handler->showMenu(tavGetText("Options", 0), items, 1);
    return 1;
}

tINT32 COptionsMenu::onItemChosen(CGameMenuHandler* handler, tUINTPTR id)
{
    handler->showPreviousMenu();
    return 1;
}

tINT32 CQuitMenu::show(CGameMenuHandler* handler)
{
    const char* const items[] = {tavGetText("Yes", 0), tavGetText("No", 0), nullptr};
    handler->showMenu(tavGetText("Are You Sure?", 0), items, 0);
    return 1;
}

tINT32 CQuitMenu::onItemChosen(CGameMenuHandler* handler, tUINTPTR id)
{
    // Yes is item 0 in show; any other id goes back.
    if (id == 0)
        quitApplication();
    else
        handler->showPreviousMenu();
    return 1;
}

// The sizes are read once, so the display surface must exist by now, and the line height is that
// of the font set on it at this moment.
CCreditsMenu::CCreditsMenu()
{
    tavLoadTextTable("/text/credits.txt");
    CTAVDrawSurface* surface = displaySurface();
    m_iCentreX = surface->getWidth() / 2;
    m_iHeight = surface->getHeight();
    CTAVFont* font = surface->getFont();
    m_iLineHeight = font && font->getHeight() > 0 ? font->getHeight() : kFallbackLineHeight;
}

bool CCreditsMenu::hasLine(tINT32 number)
{
    // The range is tested before the lookup: with 20 lines from 20000 on, 20019 is the last number
    // that can pass.
    if (number >= kFirstLine + kLineCount)
        return false;
    // The table answers "*No String*" for a number it lacks.
    const std::string& text = tavGetTextById(number, 0);
    return !text.empty() && text != "*No String*";
}

// Places the first line at the bottom edge, from where update moves it up.
void CCreditsMenu::restart()
{
    m_iFirstLine = kFirstLine;
    m_iOffset = m_iHeight;
}

tINT32 CCreditsMenu::show(CGameMenuHandler* handler)
{
    handler->showMenu("", nullptr, 0);
    restart();
    return 1;
}

tINT32 CCreditsMenu::update(CGameMenuHandler* handler, tFLOAT32 frameTime)
{
    // A press counts only while the handler reports the menu as shown; in its other states the
    // text keeps scrolling.
    if (tavPointerState.m_bAnyPressed && handler->getState() == CGameMenuHandler::eShown)
    {
        handler->showPreviousMenu();
        return 1;
    }
    // One step per update, whatever frameTime is. With a height of 480 and lines of 16, the offset
    // reaches -17 after 497 updates: the next line becomes the first and the offset goes to -1,
    // exactly where that line already stood, so nothing jumps.
    m_iOffset--;
    if (m_iOffset < -m_iLineHeight)
    {
        m_iFirstLine++;
        m_iOffset += m_iLineHeight;
    }
    // After the last line the credits begin again from the bottom. If even the first line is
    // missing, this happens on each update and the screen stays white.
    if (!hasLine(m_iFirstLine))
        restart();
    return 1;
}

tINT32 CCreditsMenu::draw(CGameMenuHandler* handler)
{
    CTAVDrawSurface* surface = displaySurface();
    fillSurface(surface, tavColorRGBA::White);
    surface->setFontByName("mainfont");
    tINT32 y = m_iOffset;
    // Ends at the bottom edge or at the first gap in the numbers, so a missing line hides those
    // after it as well. hasLine has ruled out empty texts, so line[0] below is a real character.
    for (tINT32 number = m_iFirstLine; y < m_iHeight && hasLine(number); number++, y += m_iLineHeight)
    {
        const std::string& line = tavGetTextById(number, 0);
        const char* text = line.c_str();
        if (line[0] == kRedMark || line[0] == kBlueMark)
        {
            surface->setTextColor(line[0] == kRedMark ? tavColorRGBA::Red : tavColorRGBA::Blue);
            text++;
        }
        else
            surface->setTextColor(tavColorRGBA::Black);
        drawCentred(surface, text, m_iCentreX, y);
    }
    return 1;
}

GameFrontEndMenuWorld::GameFrontEndMenuWorld(tINT32 argument) : m_pMenuHandler(new CGameMenuHandler())
{
    m_pMenuHandler->openMenu(frontEnd().getLanguageMenu(), 0, 1);
    CTAVGameEngine::get()->addScenarioObject(this);
    CTAVGraphicsEngine::get()->addScenarioObject(this);
}

GameFrontEndMenuWorld::~GameFrontEndMenuWorld()
{
    // Taken out of both engines before the handler is deleted, so that neither can reach a world
    // whose handler is gone.
    CTAVGameEngine::get()->removeScenarioObject(this);
    CTAVGraphicsEngine::get()->removeScenarioObject(this);
    delete m_pMenuHandler;
}

void GameFrontEndMenuWorld::update(tFLOAT32 dt)
{
    m_pMenuHandler->update(dt);
}

void GameFrontEndMenuWorld::draw()
{
    m_pMenuHandler->draw();
}

CMenuSystemScenario::CMenuSystemScenario()
{
    s_pCurrent = this;
}

CMenuSystemScenario::~CMenuSystemScenario()
{
    CMenuSystemScenario::exit();
    // If another scenario has become current since, it stays so.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

tINT32 CMenuSystemScenario::enter(tINT32 argument)
{
    // Set again here, since another scenario may have been made after this one.
    s_pCurrent = this;
    m_pLanguageMenu = new CLanguageMenu;
    m_pMainMenu = new CMainMenu;
    m_pLoadMenu = new CLoadGameMenu;
    m_pSaveMenu = new CSaveGameMenu;
    m_pOptionsMenu = new COptionsMenu;
    m_pCreditsMenu = new CCreditsMenu;
    m_pQuitMenu = new CQuitMenu;
    // Comes last, because the world's constructor fetches the language menu from this scenario and
    // opens it.
    setOwnedObject(new GameFrontEndMenuWorld(argument));
    return 1;
}

tINT32 CMenuSystemScenario::exit()
{
    // The base class goes first, while the menus that the world's handler was given still exist.
    // The pointers are nulled afterwards, so that the destructor's own call of exit deletes
    // nothing twice.
    CTAVGameScenario::exit();
    delete m_pLanguageMenu;
    delete m_pMainMenu;
    delete m_pLoadMenu;
    delete m_pSaveMenu;
    delete m_pOptionsMenu;
    delete m_pCreditsMenu;
    delete m_pQuitMenu;
    m_pLanguageMenu = nullptr;
    m_pMainMenu = nullptr;
    m_pLoadMenu = nullptr;
    m_pSaveMenu = nullptr;
    m_pOptionsMenu = nullptr;
    m_pCreditsMenu = nullptr;
    m_pQuitMenu = nullptr;
    return 1;
}
