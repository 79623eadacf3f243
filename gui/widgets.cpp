/*
 * Gives the concrete widgets their drawing, size and input behaviour on top of tavWidget. Those
 * with a renderer take it from the current skin when built and delete it when destroyed, so the
 * GUI and its skin must exist first. To draw, they ask drawAllowed(), even when hidden, then fill
 * the renderer from their current state, add the fields of their own kind and pass it to
 * drawRendered(). Frames and static texts use no renderer and go on to their children themselves.
 */
#include "gui/widgets.h"

#include "core/tavlib/utils.h"
#include "graphics/drawsurface.h"
#include "graphics/gfx_font.h"
#include "graphics/texture_animation.h"
#include "gui/gui.h"
#include "gui/sliderbar.h"

namespace
{
const tINT32 kFrameWidth = 640;
const tINT32 kFrameHeight = 480;
const tINT32 kSkinImageSize = 48;
const tINT32 kImageKindOwn = 4;
const tFLOAT32 kLineSeconds = 1.0f;

CTAVGUISkin* skin()
{
    return CTAVGUI::get()->getSkin();
}

// Null in gives null out. The cast has no runtime check, so it relies on the type code being given
// only to objects of that class.
template <typename Widget>
Widget* ofType(tavWidget* widget, tINT32 type)
{
    return widget && widget->getType() == type ? static_cast<Widget*>(widget) : nullptr;
}
} // namespace

// A width of kDefaultButtonWidth asks for the skin's own; the height is always the skin's.
tavGUIButtonParams::tavGUIButtonParams(const char* buttonText, tUINT32 buttonWidth, const tavColorRGBA& textColour,
                                       tUINT32 flagWord)
    : width(buttonWidth == kDefaultButtonWidth ? skin()->getDefaultButtonWidth() : static_cast<tINT32>(buttonWidth)),
      height(skin()->getDefaultButtonHeight()), text(buttonText ? buttonText : ""), flags(flagWord),
      colour(textColour)
{
}

tavGUIFrame::tavGUIFrame(tINT32 x, tINT32 y) : tavGUIFrame(x, y, tavGUISize(kFrameWidth, kFrameHeight)) {}

tavGUIFrame::tavGUIFrame(tINT32 x, tINT32 y, const tavGUISize& size) : tavWidget(eWidgetFrame), m_Size(size)
{
    setPosition(x, y);
}

// Children are placed from the frame's corner: a frame at (100, 50) drawn with offset (10, 0)
// starts them at (110, 50).
tINT32 tavGUIFrame::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    return drawChildren(surface, x + m_iX, y + m_iY);
}

tavGUIStaticImage::tavGUIStaticImage(tINT32 x, tINT32 y, const tavGUIImageParams& params)
    : tavWidget(eWidgetStaticImage), m_Params(params), m_pRenderer(skin()->createStaticImageRenderer(params))
{
    setPosition(x, y);
}

tavGUIStaticImage::~tavGUIStaticImage()
{
    delete m_pRenderer;
}

void tavGUIStaticImage::setSize(tINT32 width, tINT32 height)
{
    m_Params.width = width;
    m_Params.height = height;
}

// Each side falls back on its own: 32 x 0 with a 64 x 64 region gives 32 x 64. Without a texture a
// 0 stays 0.
void tavGUIStaticImage::getRect(tavRect& out)
{
    tINT32 width = m_Params.width;
    tINT32 height = m_Params.height;
    if (m_Params.texture)
    {
        if (!width)
            width = tavSkinDraw::pixelWidth(m_Params.texture, m_Params.region);
        if (!height)
            height = tavSkinDraw::pixelHeight(m_Params.texture, m_Params.region);
    }
    sizedRect(out, width, height);
}

tINT32 tavGUIStaticImage::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    fillRenderer(*m_pRenderer, x, y, false);
    return drawRendered(surface, *m_pRenderer);
}

tavGUIStaticText::tavGUIStaticText(tINT32 x, tINT32 y, tINT32 hAlign, tINT32 vAlign, const tavGUITextParams& params)
    : tavWidget(eWidgetStaticText), m_Params(params), m_Text(params.text), m_iHAlign(hAlign), m_iVAlign(vAlign)
{
    setPosition(x, y);
    layOut();
}

tINT32 tavGUIStaticText::setText(const char* text)
{
    text = text ? text : "";
    // The font is compared too, because lines wrapped for another font may break in other places.
    if (m_Text == text && m_pLayoutFont == CTAVGUI::get()->getFont())
        return 1;
    m_Text = text;
    layOut();
    return 1;
}

// Builds the lines that drawAt() draws and the bounds that getRect() reports for wrapped text. The
// font is noted first, so a layout made without one is redone by layOutOnFontChange() once the GUI
// has a font.
void tavGUIStaticText::layOut()
{
    m_pLayoutFont = CTAVGUI::get()->getFont();
    m_Bounds = tavRect();
    if (!m_pLayoutFont)
    {
        m_Lines.assign(1, m_Text);
        return;
    }
    m_Lines.clear();
    tavFontTextOptions options;
    options.bWordWrap = m_Params.bUseRect;
    options.WrapRect = m_Params.rect;
    m_pLayoutFont->wordWrap(m_Lines, m_Text.c_str(), options);
    m_Bounds = m_pLayoutFont->getTextSize(m_Lines);
}

void tavGUIStaticText::layOutOnFontChange()
{
    if (m_pLayoutFont != CTAVGUI::get()->getFont())
        layOut();
}

void tavGUIStaticText::getRect(tavRect& out)
{
    CTAVFont* font = CTAVGUI::get()->getFont();
    // The measured bounds are relative to the text's origin, so moving the widget needs only this
    // shift and no new layout. Unwrapped text is measured as one string instead.
    if (m_Params.bUseRect)
    {
        layOutOnFontChange();
        out = m_Bounds;
        out.left += m_iX;
        out.right += m_iX;
        out.top += m_iY;
        out.bottom += m_iY;
        return;
    }
    if (!font)
        return sizedRect(out, 0, 0);
    sizedRect(out, font->getStringWidth(m_Text.c_str()), font->getHeight());
}

tINT32 tavGUIStaticText::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    layOutOnFontChange();
    // The font in use before is kept and put back after drawing, so that m_pFont does not carry
    // over to whatever is drawn next.
    CTAVFont* previousFont = m_pFont ? surface->setFont(m_pFont) : surface->getFont();
    surface->setTextColor(m_Params.colour);
    tavFontTextOptions options;
    options.iHAlign = m_iHAlign;
    options.iVAlign = m_iVAlign;
    options.bWordWrap = m_Params.bUseRect;
    options.WrapRect = m_Params.bUseRect ? m_Params.rect : surface->getRect();
    surface->drawTextLines(m_Lines, m_iX + x, m_iY + y, options);
    surface->setFont(previousFont);
    return drawChildren(surface, m_iX + x, m_iY + y);
}

tavGUIButton::tavGUIButton(tINT32 x, tINT32 y, const tavGUIButtonParams& params)
    : tavWidget(eWidgetButton), m_Params(params), m_pRenderer(skin()->createButtonRenderer())
{
    setPosition(x, y);
    // Going through setText() fills m_Lines, which getShownText() and update() index.
    setText(params.text.c_str());
}

tavGUIButton::~tavGUIButton()
{
    delete m_pRenderer;
}

void tavGUIButton::update(tFLOAT32 frameTime)
{
    tavWidget::update(frameTime);
    m_fLineTimer += frameTime;
    // Subtracting keeps the remainder: 0.9 + 0.3 leaves 0.2 for the next word. One update moves on
    // by one word at most, so a long frame is caught up over the following ones. The modulo needs
    // m_Lines to hold an entry, as setText() ensures.
    if (m_fLineTimer > kLineSeconds)
    {
        m_fLineTimer -= kLineSeconds;
        m_iLine = (m_iLine + 1) % m_Lines.size();
    }
}

tINT32 tavGUIButton::setText(const char* text)
{
    m_Params.text = text ? text : "";
    m_Lines.clear();
    if (m_Params.flags & 1)
        tavSplit(m_Lines, m_Params.text, ' ');
    // With flag 1, "New Game" gives "New" and "Game". A split that yields nothing falls back to
    // the whole text, so the list always has at least one entry.
    if (m_Lines.empty() || !(m_Params.flags & 1))
        m_Lines.assign(1, m_Params.text);
    m_iLine = 0;
    return 1;
}

tINT32 tavGUIButton::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    fillRenderer(*m_pRenderer, x, y, true);
    // Must follow fillRenderer(), whose values it replaces: a button with this flag is drawn plain
    // and enabled whatever its real state.
    if (hasFlags(eWidgetActivateOnPress))
    {
        m_pRenderer->bEnabled = 1;
        m_pRenderer->bHover = 0;
        m_pRenderer->bState = 0;
        m_pRenderer->bFocus = 0;
    }
    m_pRenderer->text = getShownText();
    m_pRenderer->font = m_pFont;
    m_pRenderer->textColour = m_Params.colour;
    return drawRendered(surface, *m_pRenderer);
}

tavGUIImageButton::tavGUIImageButton(tINT32 x, tINT32 y, const tavGUIImageButtonParams& params)
    : tavWidget(eWidgetImageButton), m_Params(params), m_pRenderer(skin()->createImageButtonRenderer())
{
    setPosition(x, y);
    m_pRenderer->iKind = params.kind;
    // Kind 4 brings its own texture and region; for the other kinds the renderer is given only the
    // kind.
    if (params.kind == kImageKindOwn)
    {
        m_pRenderer->texture = params.texture;
        m_pRenderer->iRegion = params.region;
    }
}

tavGUIImageButton::~tavGUIImageButton()
{
    delete m_pRenderer;
}

tINT32 tavGUIImageButton::setText(const char* text)
{
    m_Label = text ? text : "";
    return 1;
}

void tavGUIImageButton::getRect(tavRect& out)
{
    if (m_Params.kind != kImageKindOwn)
        return sizedRect(out, kSkinImageSize, kSkinImageSize);
    sizedRect(out, tavSkinDraw::pixelWidth(m_Params.texture, m_Params.region),
              tavSkinDraw::pixelHeight(m_Params.texture, m_Params.region));
}

tINT32 tavGUIImageButton::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    fillRenderer(*m_pRenderer, x, y, true);
    m_pRenderer->label = m_Label;
    return drawRendered(surface, *m_pRenderer);
}

tavGUIDynamicImage::tavGUIDynamicImage(tINT32 x, tINT32 y, const tavGUIDynamicImageParams& params)
    : tavWidget(eWidgetDynamicImage), m_Params(params), m_pRenderer(skin()->createDynamicImageRenderer(params)),
      m_pPlayer(new tavTextureAnimationPlayer(params.animation, 0))
{
    setPosition(x, y);
    m_pPlayer->setAnimationSet(params.set);
}

tavGUIDynamicImage::~tavGUIDynamicImage()
{
    delete m_pPlayer;
    delete m_pRenderer;
}

void tavGUIDynamicImage::update(tFLOAT32 frameTime)
{
    tavWidget::update(frameTime);
    if (m_bEnabled)
        m_pPlayer->update(frameTime);
}

// The alignment codes choose which point of the image sits at the position. At x = 100 with a
// width of 40, code 0 spans 100 to 140, code 1 spans 80 to 120 and code 2 spans 60 to 100. With a
// size of 0 the rectangle can change as the animation changes region.
void tavGUIDynamicImage::getRect(tavRect& out)
{
    tINT32 width = m_Params.width ? m_Params.width : tavSkinDraw::pixelWidth(m_Params.texture, m_pPlayer->getRegion());
    tINT32 height =
        m_Params.height ? m_Params.height : tavSkinDraw::pixelHeight(m_Params.texture, m_pPlayer->getRegion());
    sizedRect(out, width, height);
    tINT32 dx = m_Params.hAlign == 1 ? width / 2 : (m_Params.hAlign == 2 ? width : 0);
    tINT32 dy = m_Params.vAlign == 1 ? height / 2 : (m_Params.vAlign == 2 ? height : 0);
    out.left -= dx;
    out.right -= dx;
    out.top -= dy;
    out.bottom -= dy;
}

tINT32 tavGUIDynamicImage::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    fillRenderer(*m_pRenderer, x, y, false);
    m_pRenderer->iRegion = m_pPlayer->getRegion();
    m_pRenderer->colour = m_pPlayer->getColor();
    return drawRendered(surface, *m_pRenderer);
}

tINT32 tavGUIDynamicImage::playAnimation(const char* name, tINT32 defaultRegion)
{
    m_pPlayer->play(name, defaultRegion);
    return m_pPlayer->getRegion();
}

// Either is enough, so an animation that wraps and runs on also counts as ended.
tINT32 tavGUIDynamicImage::hasAnimationEnded() const
{
    return m_pPlayer->hasWrapped() || m_pPlayer->isStopped();
}

tavGUIHotSpot::tavGUIHotSpot(tINT32 x, tINT32 y, const tavGUISize& size) : tavWidget(eWidgetHotSpot), m_Size(size)
{
    setPosition(x, y);
}

tINT32 tavGUIHotSpot::onPress(const tavPoint2i& point)
{
    m_LastPoint = point;
    if (!tavWidget::onPress(point))
        return 0;
    if (!isDraggable())
        activateWith(point);
    return 1;
}

tINT32 tavGUIHotSpot::onDragInside(const tavPoint2i& point)
{
    if (!isDraggable())
        return 1;
    // A refusal leaves m_LastPoint alone, so the next accepted drag covers the skipped distance as
    // well.
    if (m_pHandler && !m_pHandler->onDragInside(this, point))
        return 0;
    // Moves by the pointer's step since the last point: at x = 100, a step from 20 to 26 gives
    // 106.
    if (hasFlags(eWidgetDropOnLeave))
        setPosition(m_iX + point.x - m_LastPoint.x, m_iY + point.y - m_LastPoint.y);
    m_LastPoint = point;
    return 1;
}

// The base onRelease() is not called. A draggable spot leaves the answer to its handler; without
// one the release simply returns 1.
tINT32 tavGUIHotSpot::onRelease(const tavPoint2i& point)
{
    if (!isDraggable() || !m_pHandler)
        return 1;
    return m_pHandler->onRelease(this, point);
}

tavGUIStateBox::tavGUIStateBox(tINT32 type, tINT32 x, tINT32 y, const tavGUISize& size, tINT32 state,
                               tavGUISkinnedWidget* renderer)
    : tavWidget(type), m_bState(state), m_Size(size), m_pRenderer(renderer)
{
    setPosition(x, y);
}

tavGUIStateBox::~tavGUIStateBox()
{
    delete m_pRenderer;
}

tINT32 tavGUIStateBox::drawAt(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (!drawAllowed(surface, x, y) || !m_bVisible)
        return 0;
    fillRenderer(*m_pRenderer, x, y, false);
    // Copied on each draw, after the common fields, so a state changed by a setter or a click
    // shows at the next draw.
    m_pRenderer->bState = m_bState;
    return drawRendered(surface, *m_pRenderer);
}

tavGUIRadioButton::tavGUIRadioButton(tINT32 x, tINT32 y, const tavGUIRadioButtonParams& params)
    : tavGUIStateBox(eWidgetRadioButton, x, y, tavGUISize(params.width, params.height), params.selected,
                     skin()->createRadioButtonRenderer())
{
}

// The base's answer is dropped: the press returns 1 even when the base refuses it. The state is
// not touched.
tINT32 tavGUIRadioButton::onPress(const tavPoint2i& point)
{
    tavWidget::onPress(point);
    return 1;
}

tavGUICheckBox::tavGUICheckBox(tINT32 x, tINT32 y, const tavGUICheckBoxParams& params)
    : tavGUIStateBox(eWidgetCheckBox, x, y, tavGUISize(params.width, params.height), params.checked,
                     skin()->createCheckBoxRenderer())
{
}

tINT32 tavGUICheckBox::activateWith(const tavPoint2i& point)
{
    // Flipped before the base call, so code run by the activation already reads the new state.
    m_bState = !m_bState;
    return tavWidget::activateWith(point);
}

// The condition is false on every call, and neither argument is stored or passed on to the base
// class. The string joined by && only carries the message into the expression.
void tavGUIGeometry::setCallback(tavGUIWidgetCallback* callback, tINT32 recursive)
{
    TAV_ASSERT(0 && "Inactive objects can not currently handle active methods, such as callbacks and handlers. Hotspot widges are still available, however.");
}

void tavGUIGeometry::setCallbackHandler(tavGUIWidgetCallbackHandler* handler, tINT32 recursive)
{
    TAV_ASSERT(0 && "Inactive objects can not currently handle active methods, such as callbacks and handlers. Hotspot widges are still available, however.");
}

tavGUIFrame* asFrame(tavWidget* widget)
{
    return ofType<tavGUIFrame>(widget, eWidgetFrame);
}

tavGUIDynamicImage* asDynamicImage(tavWidget* widget)
{
    return ofType<tavGUIDynamicImage>(widget, eWidgetDynamicImage);
}

tavGUIHotSpot* asHotSpot(tavWidget* widget)
{
    return ofType<tavGUIHotSpot>(widget, eWidgetHotSpot);
}

tavGUISliderBar* asSliderBar(tavWidget* widget)
{
    return ofType<tavGUISliderBar>(widget, eWidgetSliderBar);
}

// Returns the base type because the type code alone cannot tell a viewport from a text entry; a
// caller must know which it has before casting further.
tavWidget* asViewportArea(tavWidget* widget)
{
    return ofType<tavWidget>(widget, eWidgetViewportArea);
}
