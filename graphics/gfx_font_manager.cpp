/*
 * Keeps fonts under names in two maps: registered fonts, which the manager owns, and clones, which
 * are further names for the same objects. findFont searches both, so a clone of a clone still
 * points straight at the registered font. Unregistering a font therefore also has to clear the
 * clones and the current font that point to it.
 */
#include "graphics/gfx_font_manager.h"

#include "core/tavlib/singleton.h"
#include "graphics/gfx_font_multiple_textures.h"
#include "graphics/gfx_font_regioned_texture.h"

CTAVFontManager* CTAVFontManager::s_pInstance = nullptr;

CTAVFontManager* CTAVFontManager::get()
{
    return s_pInstance ? s_pInstance : create();
}

CTAVFontManager* CTAVFontManager::create()
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVFontManager");
        return s_pInstance;
    }
    // The pointer is set before init runs, so a call to get from within init finds this manager
    // instead of making a second one.
    s_pInstance = new CTAVFontManager();
    s_pInstance->init();
    return s_pInstance;
}

void CTAVFontManager::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CTAVFontManager::~CTAVFontManager()
{
    // Only this map is walked, as clones share these pointers and deleting through both would free
    // a font twice.
    for (auto& entry : m_Registered)
        delete entry.second;
    m_Registered.clear();
    m_Cloned.clear();
}

CTAVFont* CTAVFontManager::cloneFont(const std::string& newName, const std::string& existingName)
{
    // A clone under a registered name could not be reached, because findFont looks at registered
    // fonts first.
    if (m_Registered.count(newName))
    {
        TAV_LOG(eLogWarn, "Attempting to clone a font with the name %s.", newName.c_str());
        return nullptr;
    }
    if (m_Cloned.count(newName))
    {
        TAV_LOG(eLogWarn, "Attempting to clone a font already cloned with the name %s.", newName.c_str());
        return nullptr;
    }
    CTAVFont* font = findFont(existingName);
    if (!font)
    {
        TAV_LOG(eLogWarn, "Attempting to clone a font (%s), but couldn't find the exist font %s.", newName.c_str(),
                existingName.c_str());
        return nullptr;
    }
    m_Cloned[newName] = font;
    return font;
}

CTAVFont* CTAVFontManager::loadFont(const std::string& name, const char* source, const tavFontDescriptor* descriptor)
{
    CTAVFont* font = nullptr;
    // A null descriptor leaves the font null, just as an unknown kind does, and nothing is
    // registered.
    if (descriptor && descriptor->iKind == tavFontDescriptor::eRegionedTexture)
        font = createRegionedFont(source);
    else if (descriptor && descriptor->iKind == tavFontDescriptor::eMultipleTextures)
        font = createMultipleTextureFont(source);
    if (!font)
        return nullptr;
    // The name is tested only after the font has been built, so a repeated load does all the
    // loading work again.
    if (registerFont(name, font))
        return font;
    // Loaded again under a name in use: the font already there serves.
    delete font;
    return findFont(name);
}

CTAVFont* CTAVFontManager::registerFont(const std::string& name, CTAVFont* font)
{
    // Clone names are not checked: a font registered under one hides that clone from findFont.
    if (m_Registered.count(name))
    {
        TAV_LOG(eLogWarn, "Attempting to re-register a font with the name %s.", name.c_str());
        return nullptr;
    }
    m_Registered[name] = font;
    return font;
}

bool CTAVFontManager::unregisterFont(const std::string& name)
{
    auto found = m_Registered.find(name);
    // A clone's own name is not found here and gives false.
    if (found == m_Registered.end())
        return false;
    // Copied out first, as erasing the entry makes found invalid while the pointer is still needed
    // below.
    CTAVFont* font = found->second;
    m_Registered.erase(found);
    // erase returns the entry after the removed one, so the walk goes on from a valid iterator.
    for (auto clone = m_Cloned.begin(); clone != m_Cloned.end();)
        clone = clone->second == font ? m_Cloned.erase(clone) : std::next(clone);
    if (m_pCurrentFont == font)
        m_pCurrentFont = nullptr;
    delete font;
    return true;
}

CTAVFont* CTAVFontManager::findFont(const std::string& name) const
{
    auto registered = m_Registered.find(name);
    if (registered != m_Registered.end())
        return registered->second;
    auto cloned = m_Cloned.find(name);
    return cloned == m_Cloned.end() ? nullptr : cloned->second;
}

CTAVFont* CTAVFontManager::setCurrentFont(CTAVFont* font)
{
    CTAVFont* previous = m_pCurrentFont;
    // Any pointer is accepted, registered or not, and ownership does not change.
    m_pCurrentFont = font;
    return previous;
}
