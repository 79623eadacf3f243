/*
 * Loads and presents one page of the picture book: picture, words, optional animation and optional
 * voice. loadBookPage needs just the picture to succeed, and the constructor gathers the other
 * parts from the same folder. After that draw paints the page, updateAnimation keeps its images
 * moving, and pressAnimation and playVoice answer the reader.
 */
#include "worlds/book/bookpage.h"

#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "filesystem/file.h"
#include "graphics/drawsurface.h"
#include "graphics/gfx_font.h"
#include "graphics/texture_manager.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"

#include <vector>

namespace
{
// A page's words fill a few lines; anything longer is not a page's text.
const tUINT32 kMaxTextBytes = 16384;

std::string pagePath(tUINT32 folder, const char* name)
{
    std::string path;
    tavSprintf(path, "book/%u/%s", folder, name);
    return path;
}
} // namespace

CBookPage* loadBookPage(tUINT32 folder)
{
    // The picture decides whether the page exists: without a texture the caller gets null.
    CTAVTexture* texture = CTAVTextureManager::get()->loadTexture(pagePath(folder, "image"), nullptr);
    return texture ? new CBookPage(texture, folder) : nullptr;
}

CBookPage::CBookPage(CTAVTexture* texture, tUINT32 folder) : m_pTexture(texture)
{
    readText(pagePath(folder, "en.dat"));
    m_pAnimationDesign = loadGUIDesign(pagePath(folder, "anim").c_str());
    GUIDesignScreen* screen = m_pAnimationDesign ? m_pAnimationDesign->getScreen(0) : nullptr;
    if (screen)
    {
        m_pAnimation = screen->getFrame();
        // playOnEveryImage uses m_pAnimation without a null test, so it is called only once a
        // frame is known to exist.
        playOnEveryImage("idle", false);
    }
    m_pVoice = CTAVAudioEngine::get()->loadSample(pagePath(folder, "vo_en"), 0);
}

CBookPage::~CBookPage()
{
    // The default texture belongs to the texture manager and may be in use elsewhere, so the page
    // must not delete it.
    if (m_pTexture != CTAVTextureManager::get()->getDefaultTexture())
        delete m_pTexture;
    delete m_pAnimationDesign;
}

// A file that is missing or cannot be opened leaves the page's text empty.
void CBookPage::readText(const std::string& path)
{
    CTAVFile file(path, "r");
    if (!file.exists() || !file.open())
        return;
    tUINT32 size = file.getOpenSize();
    if (size > kMaxTextBytes)
    {
        TAV_LOG(eLogWarn, "%s: %u bytes is too long for a page; the first %u are shown", path.c_str(), size,
                kMaxTextBytes);
        size = kMaxTextBytes;
    }
    std::vector<char> bytes(size);
    // The text takes its length from what read returns, so a short read adds no stray bytes.
    m_Text.assign(bytes.data(), file.read(bytes.data(), size));
    file.close();
}

void CBookPage::playOnEveryImage(const char* name, bool endedOnly)
{
    for (tINT32 i = 0; i < m_pAnimation->getChildCount(); ++i)
    {
        tavWidget* child = m_pAnimation->getChild(i);
        // The type test makes the cast below valid, as the frame may hold other kinds of widget.
        if (child->getType() != eWidgetDynamicImage)
            continue;
        tavGUIDynamicImage* image = static_cast<tavGUIDynamicImage*>(child);
        if (!endedOnly || image->hasAnimationEnded())
            image->playAnimation(name, 0);
    }
}

void CBookPage::draw(CTAVDrawSurface* surface, const tavRect& image, const tavRect& text,
                     CTAVTexture* surround) const
{
    surface->setTexture(m_pTexture, 0);
    surface->setColor(tavColorRGBA::White);
    surface->drawRect(image);
    if (surround)
    {
        surface->setTexture(surround, 0);
        surface->drawRect(text);
    }
    surface->clearTexture();
    surface->setFontByName("mainfont");
    surface->setTextColor(tavColorRGBA::Black);
    tavFontTextOptions options;
    options.iHAlign = 1;
    options.iVAlign = 1;
    options.bWordWrap = 1;
    options.WrapRect = text;
    // With both alignments set to centre, the anchor is the middle of the box: edges at 100 and
    // 300 give x 200.
    surface->drawText(m_Text.c_str(), (text.left + text.right) / 2, (text.top + text.bottom) / 2, options);
    if (m_pAnimation)
        m_pAnimation->drawAt(surface, image.left, image.top);
}

void CBookPage::updateAnimation(tFLOAT32 dt)
{
    if (!m_pAnimation)
        return;
    m_pAnimation->update(dt);
    // Runs after the update, so an image whose animation has just ended, a pressed one included,
    // falls back to idle in the same frame.
    playOnEveryImage("idle", true);
}

void CBookPage::pressAnimation(const tavPoint2i& point)
{
    tavWidget* found = m_pAnimation ? m_pAnimation->findWidgetAt(point, eFindEnabled) : nullptr;
    if (found && found->getType() == eWidgetDynamicImage)
        static_cast<tavGUIDynamicImage*>(found)->playAnimation("play", 0);
}

void CBookPage::playVoice() const
{
    if (m_pVoice)
        CTAVAudioEngine::get()->playSampleAtOrigin(m_pVoice, nullptr, nullptr);
}
