/*
 * Loads pictures into surfaces, wraps them in textures and lets repeated loads share one surface.
 * Every successful load makes a new texture, even when its surface comes from the cache. The
 * cache's use count rises in findSharedSurface and falls in releaseTexture, whose answer tells a
 * dying texture whether to leave the surface alone. For drawing, bindTexture changes the selection
 * and resets the rectangle that selectRegion narrows and mapUV applies.
 */
#include "graphics/texture_manager.h"

#include "core/tavlib/singleton.h"
#include "utils/imagelib/imageloader.h"

CTAVTextureManager* CTAVTextureManager::s_pInstance = nullptr;

CTAVTextureManager* CTAVTextureManager::create(CTAVTextureManager* manager)
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVTextureManager");
        return s_pInstance;
    }
    if (manager)
    {
        // The manager takes ownership here: destroy deletes it, so it must have been made with
        // new.
        s_pInstance = manager;
        return s_pInstance;
    }
    s_pInstance = new CTAVTextureManager();
    s_pInstance->init();
    return s_pInstance;
}

CTAVTextureManager* CTAVTextureManager::get()
{
    return s_pInstance ? s_pInstance : create();
}

void CTAVTextureManager::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

// The default texture is made here and not in init, so a manager handed to create has one as well.
CTAVTextureManager::CTAVTextureManager()
    : m_pDefaultTexture(new CTAVTexture(new CTAVSurface(32, 32, tavImageData::eRGB, nullptr, 0)))
{
}

CTAVTextureManager::~CTAVTextureManager()
{
    // The maps are members and outlive this body, so a releaseTexture call from the dying texture
    // can still search them.
    delete m_pDefaultTexture;
}

void CTAVTextureManager::init()
{
    CTAVEngine::init();
    m_SelectedTexture.assign(nullptr);
    m_SelectedTexture.markDirty();
    m_UVRect = tavUVRect();
}

CTAVTexture* CTAVTextureManager::createTexture(const tavImageData* image, tINT32 property)
{
    CTAVSurface* surface = createSurface(image, property);
    // The default texture is shared and belongs to the manager, so a caller must not delete it.
    return surface ? createTextureFromSurface(surface) : m_pDefaultTexture;
}

CTAVTexture* CTAVTextureManager::createTextureFromSurface(CTAVSurface* surface)
{
    CTAVTexture* texture = new CTAVTexture(surface);
    texture->createRegionsByCount(1, 1);
    return texture;
}

CTAVSurface* CTAVTextureManager::createSurface(const tavImageData* image, tINT32 property)
{
    return image ? new CTAVSurface(*image, property) : nullptr;
}

CTAVTexture* CTAVTextureManager::loadTextureForScenario(const std::string& name)
{
    CTAVTexture* texture = loadTextureByName(name.c_str(), nullptr);
    // The default texture stays out of the object list, because the manager deletes it itself.
    if (texture && texture != m_pDefaultTexture)
        addScenarioObject(texture);
    return texture;
}

CTAVTexture* CTAVTextureManager::loadTextureResident(const std::string& name)
{
    CTAVTexture* texture = loadTextureByName(name.c_str(), nullptr);
    if (texture && texture != m_pDefaultTexture)
        addPersistentObject(texture);
    return texture;
}

CTAVTexture* CTAVTextureManager::loadTextureWithAlpha(const std::string& colourName, const std::string& alphaName)
{
    // Both names form the key, so this surface is kept apart from the colour picture loaded alone.
    // The texture is still remembered under the colour name only.
    std::string key = colourName + alphaName;
    CTAVSurface* surface = findSharedSurface(key);
    if (!surface)
    {
        surface = CImageLoader::get()->loadWithAlpha(colourName.c_str(), alphaName.c_str());
        if (!surface)
            return nullptr;
        shareSurface(key, surface);
    }
    CTAVTexture* texture = new CTAVTexture(surface);
    texture->setHasAlpha(true);
    texture->createRegionsByCount(1, 1);
    rememberTexture(colourName, texture);
    return texture;
}

CTAVTexture* CTAVTextureManager::loadTextureByName(const char* name, tavImageCallback* callback)
{
    // A std::string cannot be made from a null pointer.
    return loadTexture(name ? name : "", callback);
}

// The callback runs only when the picture is decoded; a cached surface skips it. A failed load
// caches nothing, so the next call tries the file again.
CTAVTexture* CTAVTextureManager::loadTexture(const std::string& name, tavImageCallback* callback)
{
    CTAVSurface* surface = findSharedSurface(name);
    if (!surface)
    {
        tavImageData image(tavImageData::eRGBA);
        if (!CImageLoader::get()->load(image, name))
            return nullptr;
        if (callback)
            callback->onImageLoaded(image);
        surface = createSurface(&image, 0);
        if (!surface)
            return m_pDefaultTexture;
        shareSurface(name, surface);
    }
    CTAVTexture* texture = createTextureFromSurface(surface);
    rememberTexture(name, texture);
    return texture;
}

CTAVTexture* CTAVTextureManager::findTexture(const std::string& name) const
{
    auto found = m_Textures.find(name);
    return found == m_Textures.end() ? nullptr : found->second;
}

CTAVTexture* CTAVTextureManager::selectTexture(CTAVTexture* texture)
{
    CTAVTexture* previous = m_SelectedTexture.get();
    m_SelectedTexture.assign(texture);
    return previous;
}

void CTAVTextureManager::selectRegion(tUINT32 region)
{
    CTAVTexture* selected = m_SelectedTexture.get();
    if (!selected)
    {
        TAV_LOG(eLogWarn, "No texture selection");
        return;
    }
    if (region >= selected->getNumRegions())
    {
        TAV_LOG(eLogWarn, "Region is out of range.");
        return;
    }
    // A refused region returns earlier and leaves the previous rectangle in force.
    m_UVRect = selected->getRegionUV(region);
}

void CTAVTextureManager::bindTexture(CTAVTexture* texture)
{
    selectTexture(texture);
    if (!texture || !m_SelectedTexture.isDirty())
        return;
    m_SelectedTexture.clearDirty();
    texture->bind();
    // A changed binding drops any chosen region, so selectRegion must come after bindTexture.
    m_UVRect = tavUVRect();
}

// With a rectangle from 0.25 to 0.5 across, a u of 0.5 becomes 0.375, and a u of 2 is clamped to
// give 0.5.
void CTAVTextureManager::mapUV(tavPoint2f& uv, CTAVTexture* texture) const
{
    tFLOAT32 u = tavClamp(uv.x, 0.0f, 1.0f);
    tFLOAT32 v = tavClamp(uv.y, 0.0f, 1.0f);
    uv.x = m_UVRect.fLeft + u * (m_UVRect.fRight - m_UVRect.fLeft);
    uv.y = m_UVRect.fTop + v * (m_UVRect.fBottom - m_UVRect.fTop);
}

bool CTAVTextureManager::releaseTexture(CTAVTexture* texture)
{
    // Entries are matched by texture, not by name, so a newer texture remembered under the same
    // name stays.
    for (auto entry = m_Textures.begin(); entry != m_Textures.end();)
        entry = entry->second == texture ? m_Textures.erase(entry) : std::next(entry);
    // A later texture at the same address must still count as a change.
    if (m_SelectedTexture.get() == texture)
    {
        m_SelectedTexture.assign(nullptr);
        m_SelectedTexture.forget();
    }
    CTAVSurface* surface = texture->getSurface();
    for (auto entry = m_SurfaceCache.begin(); surface && entry != m_SurfaceCache.end(); ++entry)
    {
        if (entry->second.pSurface != surface)
            continue;
        // Three textures on one surface give a count of 2. The first two releases lower it to 0
        // and return true; the third erases the entry and returns false, leaving the surface to
        // the texture to delete.
        if (entry->second.iCount > 0)
        {
            --entry->second.iCount;
            return true;
        }
        m_SurfaceCache.erase(entry);
        return false;
    }
    return false;
}

CTAVSurface* CTAVTextureManager::findSharedSurface(const std::string& key)
{
    auto found = m_SurfaceCache.find(key);
    if (found == m_SurfaceCache.end())
        return nullptr;
    // A hit counts at once, so the caller must go on to make a texture whose release will balance
    // it.
    ++found->second.iCount;
    return found->second.pSurface;
}

void CTAVTextureManager::shareSurface(const std::string& key, CTAVSurface* surface)
{
    // A new entry starts with a count of 0, which stands for its first texture.
    tavSharedSurface& entry = m_SurfaceCache[key];
    if (!entry.pSurface)
        entry.pSurface = surface;
}
