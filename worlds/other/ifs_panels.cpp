/*
 * Draws the panels that show the current rule and step, and builds the buttons and sliders that
 * open above them. A handler draws its panel from the world's rule set and fills a list of items
 * in build; the items then read the pointer in update and write back to the rule set. Buttons that
 * pick, add or delete act in release, while image, alpha and slider items act on mere hovering.
 * Edits that alter the picture end in restartPicture. The last hovered rule and step are shared by
 * all items, because the delete buttons depend on them.
 */
#include "worlds/other/ifs_panels.h"

#include "core/tavlib/utils.h"
#include "filesystem/file.h"
#include "graphics/drawsurface.h"
#include "graphics/gfx_font.h"
#include "graphics/gfx_font_manager.h"
#include "input/pointerstate.h"
#include "worlds/other/ifsworld.h"

#include <cmath>

namespace
{
// Face asset regions.
const tINT32 kPanelFace = 1;
const tINT32 kLitFace = 2;
const tINT32 kTrackStart = 4;
const tINT32 kTrackMiddle = 5;
const tINT32 kTrackEnd = 6;
const tINT32 kKnobHalfWidth = 2;
// Items are updated again and again under a resting pointer; a change below this counts as none
// and does not restart the picture.
const tFLOAT32 kSmallestChange = 0.0001f;
// Pixels of face beside a label.
const tINT32 kLabelMargin = 8;
const tINT32 kImages = 4;
// Gives opacities of 1.0, 0.8, 0.6, 0.4 and 0.2; fully transparent is not offered.
const tINT32 kAlphas = 5;
// Rules with a delete button each: from two (one must stay) to four.
const size_t kFewestDeletableRules = 2;
const size_t kMostDeletableRules = 4;
// The position is the button's index, which CSubFaceMenuButton::release interprets, so the order
// must not change alone.
const char* const kMenuLabels[] = {"Save", "Load Data", "Examples", "Exit"};

// Set by the rule and step buttons and not cleared when the pointer leaves them, so the delete
// button beside them stays visible while the pointer crosses over to it.
tINT32 s_iHoveredRule = -1;
tINT32 s_iHoveredStep = -1;

bool pointerIn(const tavRect& rect)
{
    return rect.isInside(tavPointerState.m_iX, tavPointerState.m_iY) != 0;
}

tavRect shifted(const tavRect& rect, tINT32 dx, tINT32 dy)
{
    // The order is left, right, top, bottom, not the usual left, top, right, bottom.
    return {rect.left + dx, rect.right + dx, rect.top + dy, rect.bottom + dy};
}

// x and y are the middle of the label, as the callers pass the middle of the face. The label must
// not be null; an empty one leaves the surface's font and colour alone.
void drawLabel(CTAVDrawSurface* surface, const char* label, tINT32 x, tINT32 y)
{
    if (!label[0])
        return;
    tavFontTextOptions options;
    options.iHAlign = 1;
    options.iVAlign = 1;
    surface->setFontByName(CIFSWorld::kPanelFont);
    surface->setTextColor(tavColorRGBA::Black);
    surface->drawText(label, x, y, options);
}

// Leaves colour and texture set on the surface, so whatever is drawn on top has to set its own.
void drawFace(CTAVDrawSurface* surface, const tavRect& rect, tINT32 region, const tavColorRGBA& colour)
{
    CIFSWorld* world = CIFSWorld::get();
    surface->setColor(colour);
    surface->setTexture(world ? world->getFaceTexture() : nullptr, region);
    surface->drawRect(rect);
}

void restartPicture()
{
    if (CIFSWorld* world = CIFSWorld::get())
        world->restart();
}

// Null while there is no world; the callers check for that.
IFSRuleSet* rules()
{
    CIFSWorld* world = CIFSWorld::get();
    return world ? &world->getRules() : nullptr;
}

// The format must take exactly one integer.
std::string numbered(const char* format, tINT32 value)
{
    std::string text;
    tavSprintf(text, format, value);
    return text;
}

// The slot buttons of the file menu: "In Use" for a file there when saving,
// otherwise "Slot %d", or "Empty" and disabled for a file that is not there.
void labelSlots(tavWidget* screen, const char* format, bool saving)
{
    if (!screen)
        return;
    for (tINT32 i = 0; i < CIFSWorld::kSlots; i++)
    {
        tavWidget* slot = screen->findChildById(static_cast<tUINTPTR>(CIFSWorld::kFirstSlotId + i));
        if (!slot)
            continue;
        // The design's screen keeps its widgets between menus: a slot
        // disabled by one must not stay so in the next.
        slot->setEnabled(1);
        // File numbers start at 0 and labels at 1: the button "Slot 1" stands for file 0.
        const bool exists = CTAVFile(numbered(format, i), "r").exists();
        if (saving)
            slot->setTextString(exists ? "In Use" : numbered("Slot %d", i + 1));
        else if (exists)
            slot->setTextString(numbered("Slot %d", i + 1));
        else
        {
            slot->setTextString("Empty");
            slot->setEnabled(0);
        }
    }
}
} // namespace

tINT32& tavIFSHoveredRule()
{
    return s_iHoveredRule;
}

tINT32& tavIFSHoveredStep()
{
    return s_iHoveredStep;
}

// Widens the face when the label needs more room, then pushes it back onto the screen. A face 40
// wide with a label of 55 needs 63, so it grows by 23: 11 to the left and 12 to the right. Without
// font, world or label the rectangle stays as given.
CSubFaceButton::CSubFaceButton(const tavRect& rect, const std::string& label, tINT32 index)
    : CSubFace(rect), m_Label(label), m_iIndex(index)
{
    CTAVFont* font = CTAVFontManager::get()->findFont(CIFSWorld::kPanelFont);
    CIFSWorld* world = CIFSWorld::get();
    if (!font || !world || label.empty())
        return;
    const tINT32 needed = font->getStringWidth(label) + kLabelMargin;
    const tINT32 grow = needed - (m_Rect.right - m_Rect.left);
    if (grow <= 0)
        return;
    m_Rect.left -= grow / 2;
    m_Rect.right += grow - grow / 2;
    const tINT32 screenRight = world->getPictureRect().right;
    // At most one side is corrected, the left one first: left = -5 moves the face 5 to the right,
    // and a right edge 5 past the screen moves it 5 to the left.
    const tINT32 shift = m_Rect.left < 0 ? -m_Rect.left : tavMin(0, screenRight - m_Rect.right);
    m_Rect.left += shift;
    m_Rect.right += shift;
}

void CSubFaceButton::draw(CTAVDrawSurface* surface)
{
    if (!m_bActive)
        return;
    drawFace(surface, m_Rect, m_bHovered ? kLitFace : kPanelFace, tavColorRGBA::White);
    drawLabel(surface, m_Label.c_str(), m_Rect.left + (m_Rect.right - m_Rect.left) / 2,
              m_Rect.top + (m_Rect.bottom - m_Rect.top) / 2);
}

void CSubFaceButton::update(tFLOAT32 dt)
{
    if (!m_bActive)
        return;
    // onChange follows on each update, hovered or not, so overrides have to test m_bHovered
    // themselves.
    m_bHovered = pointerIn(m_Rect) ? 1 : 0;
    onChange();
}

CSubFaceRuleButton::CSubFaceRuleButton(const tavRect& rect, tINT32 rule)
    : CSubFaceButton(rect, numbered("Rule %d", rule + 1), rule)
{
}

void CSubFaceRuleButton::update(tFLOAT32 dt)
{
    CSubFaceButton::update(dt);
    if (m_bHovered)
        s_iHoveredRule = m_iIndex;
}

void CSubFaceRuleButton::release()
{
    IFSRuleSet* set = rules();
    if (!m_bHovered || !set)
        return;
    set->m_uCurrentRule = static_cast<tUINT32>(m_iIndex);
    // The newly chosen rule may have fewer steps than the last one, so the step goes back to the
    // first. Choosing changes no rule, hence no restart.
    set->m_uCurrentStep = 0;
}

void CSubFaceRuleButtonDelete::draw(CTAVDrawSurface* surface)
{
    if (s_iHoveredRule == m_iIndex)
        CSubFaceButton::draw(surface);
}

void CSubFaceRuleButtonDelete::release()
{
    IFSRuleSet* set = rules();
    if (!m_bHovered || !set)
        return;
    // The current rule goes, whichever rule's button this is.
    set->deleteCurrentRule();
    restartPicture();
}

void CSubFaceRuleButtonAdd::release()
{
    IFSRuleSet* set = rules();
    if (!m_bHovered || !set)
        return;
    set->splitCurrentRule();
    restartPicture();
}

void CSubFaceImageButton::draw(CTAVDrawSurface* surface)
{
    CIFSWorld* world = CIFSWorld::get();
    drawFace(surface, m_Rect, m_bHovered ? kLitFace : kPanelFace, tavColorRGBA::White);
    // drawFace has left its own colour and texture behind; the tile needs both set anew.
    surface->setColor(tavColorRGBA::White);
    surface->setTexture(world ? world->getTileTexture() : nullptr, m_iIndex);
    surface->drawRect(m_Rect);
}

void CSubFaceImageButton::onChange()
{
    const tUINT32 image = static_cast<tUINT32>(m_iIndex);
    // Hovering alone picks the image. The comparison keeps a resting pointer from restarting the
    // picture on each update.
    if (!m_bHovered || m_pRule->image == image)
        return;
    m_pRule->image = image;
    restartPicture();
}

CSubFaceRuleStep::CSubFaceRuleStep(const tavRect& rect, tINT32 step)
    : CSubFaceButton(rect, numbered("Step %d", step + 1), step)
{
}

void CSubFaceRuleStep::update(tFLOAT32 dt)
{
    CSubFaceButton::update(dt);
    if (m_bHovered)
        s_iHoveredStep = m_iIndex;
}

void CSubFaceRuleStep::release()
{
    IFSRuleSet* set = rules();
    if (m_bHovered && set)
        set->m_uCurrentStep = static_cast<tUINT32>(m_iIndex);
}

// Shown only beside the step last hovered, in the same way as the rules' delete buttons.
void CSubFaceRuleStepDelete::draw(CTAVDrawSurface* surface)
{
    if (s_iHoveredStep == m_iIndex)
        CSubFaceButton::draw(surface);
}

void CSubFaceRuleStepDelete::release()
{
    IFSRuleSet* set = rules();
    if (!m_bHovered || !set)
        return;
    // Acts on the current step, as the rules' button does on the current rule; m_iIndex only
    // decides when the button is shown.
    set->deleteCurrentStep();
    restartPicture();
}

void CSubFaceRuleStepAddShape::release()
{
    IFSRuleSet* set = rules();
    if (!m_bHovered || !set)
        return;
    set->addDefaultStep();
    restartPicture();
}

void CSubFaceButtonAlpha::draw(CTAVDrawSurface* surface)
{
    CIFSWorld* world = CIFSWorld::get();
    drawFace(surface, m_Rect, m_bHovered ? kLitFace : kPanelFace, tavColorRGBA::White);
    surface->setColor(1.0f, 1.0f, 1.0f, m_fAlpha);
    surface->setTexture(world ? world->getTileTexture() : nullptr, 1);
    surface->drawRect(m_Rect);
}

void CSubFaceButtonAlpha::onChange()
{
    // Alpha is a float, so it is compared with a tolerance instead of for equality.
    if (!m_bHovered || std::fabs(m_pStep->alpha - m_fAlpha) < kSmallestChange)
        return;
    m_pStep->alpha = m_fAlpha;
    restartPicture();
}

void CSubFaceMenuButton::release()
{
    CIFSWorld* world = CIFSWorld::get();
    if (!m_bHovered || !world)
        return;
    if (m_iIndex == 3)
    {
        // Sliders read this flag when they are constructed, so the switch shows in the next one
        // opened. No file screen is involved.
        world->getRules().m_uFixedRange = world->getRules().m_uFixedRange ? 0 : 1;
        return;
    }
    tavWidget* screen = world->openSubScreen("fileselect");
    // The button's index doubles as the file mode, so the menu order has to agree with eFileSave
    // and eFileExample. labelSlots copes with a null screen.
    world->setFileMode(m_iIndex);
    labelSlots(screen, m_iIndex == CIFSWorld::eFileExample ? "card/demo%d" : "card/slot%d",
               m_iIndex == CIFSWorld::eFileSave);
}

CSubFaceSlider::CSubFaceSlider(const tavRect& rect, tFLOAT32* value, tFLOAT32 minimum, tFLOAT32 maximum,
                               tFLOAT32 window)
    : CSubFace(rect), m_pValue(value), m_fStart(minimum), m_fWidth(maximum)
{
    CIFSWorld* world = CIFSWorld::get();
    if (world && world->getRules().m_uFixedRange)
        return;
    const tavRect& view = world ? world->getViewRect() : rect;
    const tINT32 viewWidth = view.right - view.left;
    // The window is placed so that the current value lies under the pointer; otherwise the first
    // update would make it jump. With value 50, window 10 and the pointer a quarter across, the
    // strip covers 47.5 to 57.5.
    const tFLOAT32 f = viewWidth > 0 ? static_cast<tFLOAT32>(tavPointerState.m_iX) / viewWidth : 0.0f;
    m_fStart = tavClamp(*value - window * f, minimum, maximum);
    // Near the maximum the window shrinks: starting at 95.5 of 100, a window of 10 is cut to 4.5.
    m_fWidth = tavClamp(window, minimum, maximum - m_fStart);
    // A value at the top of its range leaves no room to the right: the
    // window then ends at the maximum instead.
    if (m_fWidth <= 0.0f)
    {
        // For value 100 with the pointer at 0, start is 100 and width 0, so the strip becomes 90
        // to 100.
        m_fStart = tavMax(minimum, maximum - window);
        m_fWidth = maximum - m_fStart;
    }
}

// Pixels from the strip's left edge: 50 in a window from 47.5 to 57.5 on a strip 640 wide is 2.5 *
// 640 / 10 = 160. A value outside the window puts the knob at the nearer end.
tINT32 CSubFaceSlider::knobOffset() const
{
    if (m_fWidth <= 0.0f)
        return 0;
    const tFLOAT32 value = tavClamp(*m_pValue, m_fStart, m_fStart + m_fWidth);
    return static_cast<tINT32>((value - m_fStart) * (m_Rect.right - m_Rect.left) / m_fWidth);
}

void CSubFaceSlider::draw(CTAVDrawSurface* surface)
{
    // Track tiles are as wide as the strip is high; the minimum of 1 keeps the loop advancing on a
    // strip without height.
    const tINT32 tile = tavMax(m_Rect.bottom - m_Rect.top, 1);
    for (tINT32 x = m_Rect.left; x < m_Rect.right; x += tile)
    {
        // On a strip 640 wide and 32 high, the tile at 0 is the start, the one at 608 the end and
        // the rest are middle pieces.
        const tINT32 region = x == m_Rect.left ? kTrackStart : (x >= m_Rect.right - tile ? kTrackEnd : kTrackMiddle);
        drawFace(surface, {x, x + tile, m_Rect.top, m_Rect.bottom}, region, tavColorRGBA::White);
    }
    const tINT32 k = m_Rect.left + knobOffset();
    drawFace(surface, {k - kKnobHalfWidth, k + kKnobHalfWidth, m_Rect.top, m_Rect.bottom}, kPanelFace,
             tavColorRGBA::Black);
}

void CSubFaceSlider::update(tFLOAT32 dt)
{
    const tINT32 span = m_Rect.right - m_Rect.left;
    // No button press is needed: the value follows the pointer as long as it is inside the strip.
    // The span test also protects the division below.
    if (!pointerIn(m_Rect) || span <= 0)
        return;
    const tFLOAT32 v = static_cast<tFLOAT32>(tavPointerState.m_iX - m_Rect.left) * m_fWidth / span + m_fStart;
    if (std::fabs(v - *m_pValue) < kSmallestChange)
        return;
    *m_pValue = v;
    // Comes before the restart, so that a value depending on this one is already adjusted when the
    // picture begins again.
    onValueChanged();
    restartPicture();
}

// The pair's total is taken once, before any change. With chances 30 and 20 it is 50, so moving
// this rule to 35 gives the partner 15 and leaves the other rules alone.
CSubFaceRuleChance::CSubFaceRuleChance(const tavRect& rect, IFSRule* rule, IFSRule* partner)
    : CSubFaceSlider(rect, &rule->chance, 0, 100, 10), m_pPartner(partner), m_fTotal(rule->chance + partner->chance)
{
}

void CSubFaceRuleChance::onValueChanged()
{
    m_pPartner->chance = m_fTotal - *m_pValue;
}

CSubFaceHandler::CSubFaceHandler(CIFSWorld* world, const tavRect& rect)
    : m_pWorld(world),
      m_Rect(rect),
      m_iCentreX(rect.left + (rect.right - rect.left) / 2),
      m_iCentreY(rect.top + (rect.bottom - rect.top) / 2),
      m_Tint(tavColorRGBA::White)
{
}

void CSubFaceHandler::drawPanel(CTAVDrawSurface* surface, const char* label)
{
    drawFace(surface, m_Rect, kPanelFace, m_Tint);
    drawLabel(surface, label, m_iCentreX, m_iCentreY);
}

void CSubFaceHandler::drawTile(CTAVDrawSurface* surface, tUINT32 region, tFLOAT32 alpha)
{
    drawFace(surface, m_Rect, kPanelFace, m_Tint);
    // The tile's opacity is multiplied by the tint's, so a faded panel fades its tile as well.
    surface->setColor(m_Tint.r, m_Tint.g, m_Tint.b, m_Tint.a * alpha);
    surface->setTexture(m_pWorld->getTileTexture(), static_cast<tINT32>(region));
    surface->drawRect(m_Rect);
}

tavRect CSubFaceHandler::stacked(tINT32 k) const
{
    // Item 0 sits directly above the panel: for a panel from 400 to 432 it covers 368 to 400, and
    // item 1 covers 336 to 368.
    return shifted(m_Rect, 0, -(k + 1) * (m_Rect.bottom - m_Rect.top));
}

// Takes the row of stacked(0) but runs from the screen's left edge across the picture's width.
tavRect CSubFaceHandler::sliderStrip() const
{
    const tINT32 height = m_Rect.bottom - m_Rect.top;
    return {0, m_pWorld->getPictureRect().right, m_Rect.top - height, m_Rect.top};
}

void CSubFaceHandlerRule::draw(CTAVDrawSurface* surface)
{
    drawPanel(surface, numbered("Rule %d", static_cast<tINT32>(m_pWorld->getRules().m_uCurrentRule) + 1).c_str());
}

void CSubFaceHandlerRule::build(std::vector<CSubFace*>& items)
{
    // Forgets the rule hovered the last time the list was open, so no delete button shows until a
    // rule is hovered again.
    s_iHoveredRule = -1;
    const size_t count = m_pWorld->getRules().m_Rules.size();
    const bool deletable = count >= kFewestDeletableRules && count <= kMostDeletableRules;
    const tINT32 width = m_Rect.right - m_Rect.left;
    for (size_t i = 0; i < count; i++)
    {
        const tavRect rect = stacked(static_cast<tINT32>(i));
        items.push_back(new CSubFaceRuleButton(rect, static_cast<tINT32>(i)));
        // One panel width to the right of its rule, in the same row.
        if (deletable)
            items.push_back(new CSubFaceRuleButtonDelete(shifted(rect, width, 0), static_cast<tINT32>(i)));
    }
    // Goes on top of the stack, in the row after the last rule.
    items.push_back(new CSubFaceRuleButtonAdd(stacked(static_cast<tINT32>(count))));
}

void CSubFaceHandlerRuleImage::draw(CTAVDrawSurface* surface)
{
    // The image number is also the tile's region. Without a current rule nothing is drawn, not
    // even the face.
    if (const IFSRule* rule = m_pWorld->getRules().getCurrentRule())
        drawTile(surface, rule->image, 1.0f);
}

void CSubFaceHandlerRuleImage::build(std::vector<CSubFace*>& items)
{
    IFSRule* rule = m_pWorld->getRules().getCurrentRule();
    if (!rule)
        return;
    // The buttons keep the rule's address and write to it directly, so they must not outlive the
    // rule.
    for (tINT32 k = 0; k < kImages; k++)
        items.push_back(new CSubFaceImageButton(stacked(k), rule, static_cast<tUINT32>(k)));
}

void CSubFaceHandlerRuleChance::draw(CTAVDrawSurface* surface)
{
    const IFSRule* rule = m_pWorld->getRules().getCurrentRule();
    drawPanel(surface, numbered("%d%%", rule ? static_cast<tINT32>(rule->chance) : 0).c_str());
}

void CSubFaceHandlerRuleChance::build(std::vector<CSubFace*>& items)
{
    IFSRuleSet& set = m_pWorld->getRules();
    // Chance is traded between two rules, so a single rule gets no slider.
    if (set.m_Rules.size() < 2 || set.m_uCurrentRule >= set.m_Rules.size())
        return;
    // The partner is the rule before, or rule 1 for rule 0. The slider stores the addresses of
    // both, which holds only while the rules stay where they are in the list.
    const tUINT32 partner = set.m_uCurrentRule == 0 ? 1 : set.m_uCurrentRule - 1;
    items.push_back(new CSubFaceRuleChance(sliderStrip(), &set.m_Rules[set.m_uCurrentRule], &set.m_Rules[partner]));
}

void CSubFaceHandlerRuleStep::draw(CTAVDrawSurface* surface)
{
    drawPanel(surface, numbered("Step %d", static_cast<tINT32>(m_pWorld->getRules().m_uCurrentStep) + 1).c_str());
}

void CSubFaceHandlerRuleStep::build(std::vector<CSubFace*>& items)
{
    s_iHoveredStep = -1;
    const tUINT32 count = m_pWorld->getRules().getStepCount();
    const tINT32 width = m_Rect.right - m_Rect.left;
    for (tUINT32 i = 0; i < count; i++)
    {
        const tavRect rect = stacked(static_cast<tINT32>(i));
        items.push_back(new CSubFaceRuleStep(rect, static_cast<tINT32>(i)));
        // The only step of a rule gets no delete button, so a rule keeps at least one.
        if (count > 1)
            items.push_back(new CSubFaceRuleStepDelete(shifted(rect, width, 0), static_cast<tINT32>(i)));
    }
    items.push_back(new CSubFaceRuleStepAddShape(stacked(static_cast<tINT32>(count))));
}

namespace
{
// The current step's value, truncated, in the format; 0 without a step.
std::string stepLabel(CIFSWorld* world, const char* format, tFLOAT32 IFSStep::*field, tFLOAT32 factor = 1.0f)
{
    const IFSStep* step = world->getRules().getCurrentStep();
    return numbered(format, step ? static_cast<tINT32>(step->*field * factor) : 0);
}

// TSlider must be constructible from a rectangle and a step. Without a current step the list stays
// empty.
template <typename TSlider> void buildSlider(CIFSWorld* world, const tavRect& strip, std::vector<CSubFace*>& items)
{
    if (IFSStep* step = world->getRules().getCurrentStep())
        items.push_back(new TSlider(strip, step));
}
} // namespace

void CSubFaceHandlerStepTranslateX::draw(CTAVDrawSurface* surface)
{
    drawPanel(surface, stepLabel(m_pWorld, "dX=%d", &IFSStep::shiftX).c_str());
}

void CSubFaceHandlerStepTranslateX::build(std::vector<CSubFace*>& items)
{
    buildSlider<CSubFaceStepTranslateX>(m_pWorld, sliderStrip(), items);
}

void CSubFaceHandlerStepTranslateY::draw(CTAVDrawSurface* surface)
{
    drawPanel(surface, stepLabel(m_pWorld, "dY=%d", &IFSStep::shiftY).c_str());
}

void CSubFaceHandlerStepTranslateY::build(std::vector<CSubFace*>& items)
{
    buildSlider<CSubFaceStepTranslateY>(m_pWorld, sliderStrip(), items);
}

void CSubFaceHandlerStepAngle::draw(CTAVDrawSurface* surface)
{
    drawPanel(surface, stepLabel(m_pWorld, "a=%d", &IFSStep::angle).c_str());
}

void CSubFaceHandlerStepAngle::build(std::vector<CSubFace*>& items)
{
    buildSlider<CSubFaceStepAngle>(m_pWorld, sliderStrip(), items);
}

void CSubFaceHandlerStepScale::draw(CTAVDrawSurface* surface)
{
    // The factor turns the scale into a percentage: 0.5 is shown as 50.
    drawPanel(surface, stepLabel(m_pWorld, "S:%d", &IFSStep::scale, 100.0f).c_str());
}

void CSubFaceHandlerStepScale::build(std::vector<CSubFace*>& items)
{
    buildSlider<CSubFaceStepScale>(m_pWorld, sliderStrip(), items);
}

void CSubFaceHandlerStepAlpha::draw(CTAVDrawSurface* surface)
{
    const IFSStep* step = m_pWorld->getRules().getCurrentStep();
    // Shows tile 1 at the step's own opacity, or opaque when there is no step.
    drawTile(surface, 1, step ? step->alpha : 1.0f);
}

void CSubFaceHandlerStepAlpha::build(std::vector<CSubFace*>& items)
{
    IFSStep* step = m_pWorld->getRules().getCurrentStep();
    if (!step)
        return;
    // The first button, nearest the panel, is opaque; each one above it is 0.2 fainter.
    for (tINT32 k = 0; k < kAlphas; k++)
        items.push_back(new CSubFaceButtonAlpha(stacked(k), step, 1.0f - static_cast<tFLOAT32>(k) / kAlphas));
}

void CSubFaceHandlerMenu::draw(CTAVDrawSurface* surface)
{
    drawPanel(surface, "Menu");
}

void CSubFaceHandlerMenu::build(std::vector<CSubFace*>& items)
{
    // The bound has to match the number of entries in kMenuLabels.
    for (tINT32 k = 0; k < 4; k++)
        items.push_back(new CSubFaceMenuButton(stacked(k), kMenuLabels[k], k));
}
