// The texture manager: loads textures by name, remembers the last texture
// made under each name, shares surfaces loaded more than once, and tracks the
// selected texture and texture rectangle for drawing. Textures belong to
// their callers; the manager only refers to them.
#pragma once

#include "core/gamecode/engine.h"
#include "graphics/statetemplate.h"
#include "graphics/texture.h"

#include <map>
#include <string>

// Sees a decoded picture before any surface is made from it, and may change
// its pixels.
class tavImageCallback
{
public:
    virtual ~tavImageCallback() {}
    virtual void onImageLoaded(tavImageData& image) = 0;
};

class CTAVTextureManager : public CTAVEngine
{
public:
    // A given manager becomes the singleton as it is (not initialised); with
    // null a new one is made and initialised. A second create warns and
    // returns the existing one.
    static CTAVTextureManager* create(CTAVTextureManager* manager = nullptr);
    static CTAVTextureManager* get();
    // The singleton when there is one, without creating it.
    static CTAVTextureManager* existing() { return s_pInstance; }
    static void destroy();

    CTAVTextureManager();
    // Deletes the default texture; the textures and surfaces it names belong
    // to others.
    ~CTAVTextureManager() override;

    void init() override;

    // The default texture when no surface could be made.
    virtual CTAVTexture* createTexture(const tavImageData* image, tINT32 property);
    // One region covering the surface.
    virtual CTAVTexture* createTextureFromSurface(CTAVSurface* surface);
    // The surface copies the pixels, so the image stays the caller's.
    virtual CTAVSurface* createSurface(const tavImageData* image, tINT32 property);

    // Deleted at the next scenario change.
    virtual CTAVTexture* loadTextureForScenario(const std::string& name);
    // Lives until shut-down.
    virtual CTAVTexture* loadTextureResident(const std::string& name);
    // Null when either picture cannot be read.
    virtual CTAVTexture* loadTextureWithAlpha(const std::string& colourName, const std::string& alphaName);
    virtual CTAVTexture* loadTextureByName(const char* name, tavImageCallback* callback);
    // Null when the picture cannot be read.
    virtual CTAVTexture* loadTexture(const std::string& name, tavImageCallback* callback);
    // The last texture made under the name that is still alive.
    virtual CTAVTexture* findTexture(const std::string& name) const;

    // Returns the texture selected before.
    virtual CTAVTexture* selectTexture(CTAVTexture* texture);
    virtual void selectRegion(tUINT32 region);
    // Selects the texture and, when that changed the selection, binds it and
    // resets the texture rectangle. Null is selected without binding.
    virtual void bindTexture(CTAVTexture* texture);
    virtual void setUVRect(const tavUVRect& uv) { m_UVRect = uv; }
    virtual CTAVTexture* getSelectedTexture() const { return m_SelectedTexture.get(); }
    virtual tavUVRect getUVRect() const { return m_UVRect; }
    // Clamps (u, v) to 0..1 and maps it into the texture rectangle.
    virtual void mapUV(tavPoint2f& uv, CTAVTexture* texture) const;
    virtual void mapUVForSelected(tavPoint2f& uv) const { mapUV(uv, m_SelectedTexture.get()); }
    // Called by a dying texture. True when its surface still serves another
    // texture and must stay.
    virtual bool releaseTexture(CTAVTexture* texture);

    CTAVTexture* getDefaultTexture() const { return m_pDefaultTexture; }
    bool isSelectionDirty() const { return m_SelectedTexture.isDirty(); }

protected:
    // The surface shared under the key, counted as used once more; null
    // when there is none.
    CTAVSurface* findSharedSurface(const std::string& key);
    // An earlier entry under the key stays.
    void shareSurface(const std::string& key, CTAVSurface* surface);
    void rememberTexture(const std::string& name, CTAVTexture* texture) { m_Textures[name] = texture; }

private:
    struct tavSharedSurface
    {
        // Textures beyond the first that use the surface.
        tINT32 iCount = 0;
        CTAVSurface* pSurface = nullptr;
    };

    std::map<std::string, tavSharedSurface> m_SurfaceCache;
    std::map<std::string, CTAVTexture*> m_Textures;
    // Nothing is pushed to the device from it: binding does that.
    tavStateTemplate<CTAVTexture*> m_SelectedTexture{nullptr};
    tavUVRect m_UVRect;
    CTAVTexture* m_pDefaultTexture;

    static CTAVTextureManager* s_pInstance;
};
