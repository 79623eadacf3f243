/*
 * Turns a design's asset entries into loaded objects and frees them again. The factory picks a
 * holder class by type, and each holder keeps the hash with what was loaded, which getData hands
 * out while the holder keeps ownership. The texture manager must exist before a texture is loaded.
 */
#include "utils/guidesign/guidesignasset.h"

#include "core/helpers/tavlog.h"
#include "filesystem/filesys.h"
#include "graphics/texture.h"
#include "graphics/texture_animation.h"
#include "graphics/texture_manager.h"
#include "utils/guidesign/guidesignformat.h"

#include <cstdlib>

CTAVGUIBinaryData::CTAVGUIBinaryData(const std::string& path) : m_pBytes(nullptr), m_uSize(0)
{
    tUINT32 size = 0;
    m_pBytes = CTAVFileSystem::get()->loadFile(path, size);
    // Set only on success, so null bytes go with a size of 0.
    if (m_pBytes)
        m_uSize = size;
}

CTAVGUIBinaryData::~CTAVGUIBinaryData()
{
    free(m_pBytes);
}

CGUIDesignAsset* CGUIDesignAsset::load(tUINT8 type, tUINT32 hash, const std::string& path)
{
    switch (type)
    {
    case eGUIDesignAssetTexture:
        return new CGUIDesignAssetTexture(hash, CTAVTextureManager::get()->loadTextureByName(path.c_str(), nullptr));
    case eGUIDesignAssetAnimation:
        return new CGUIDesignAssetAnimation(hash, tavLoadTextureAnimations(path.c_str()));
    case eGUIDesignAssetBinary:
        return new CGUIDesignAssetBinaryFile(hash, new CTAVGUIBinaryData(path));
    default:
        TAV_LOG(eLogWarn, "No such asset type.");
        // Callers must be ready for null.
        return nullptr;
    }
}

CGUIDesignAssetTexture::CGUIDesignAssetTexture(tUINT32 hash, CTAVTexture* texture)
    : CGUIDesignAsset(hash), m_pTexture(texture),
      m_bOwned(texture != CTAVTextureManager::get()->getDefaultTexture())
{
}

CGUIDesignAssetTexture::~CGUIDesignAssetTexture()
{
    // The manager's default texture is shared and must outlive this holder.
    if (m_bOwned)
        delete m_pTexture;
}

CGameHandler* CGUIDesignAssetTexture::getData()
{
    return m_pTexture;
}

CGUIDesignAssetAnimation::~CGUIDesignAssetAnimation()
{
    delete m_pSet;
}

CGameHandler* CGUIDesignAssetAnimation::getData()
{
    return m_pSet;
}
