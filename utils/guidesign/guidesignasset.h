// The assets a GUI design loads with it: textures, texture-animation sets
// and raw files, each found by the CRC-32 of its lookup name.
#pragma once

#include "core/gamecode/gameobject.h"

#include <string>

class CTAVTexture;
class CTAVTextureAnimationData;

// A whole file's bytes.
class CTAVGUIBinaryData : public CGameHandler
{
public:
    // Empty when the file cannot be read.
    explicit CTAVGUIBinaryData(const std::string& path);
    ~CTAVGUIBinaryData() override;

    CTAVGUIBinaryData(const CTAVGUIBinaryData&) = delete;
    CTAVGUIBinaryData& operator=(const CTAVGUIBinaryData&) = delete;

    const void* getBytes() const { return m_pBytes; }
    tUINT32 getSize() const { return m_uSize; }

private:
    void* m_pBytes;
    tUINT32 m_uSize;
};

class CGUIDesignAsset
{
public:
    explicit CGUIDesignAsset(tUINT32 hash) : m_uHash(hash) {}
    virtual ~CGUIDesignAsset() {}

    CGUIDesignAsset(const CGUIDesignAsset&) = delete;
    CGUIDesignAsset& operator=(const CGUIDesignAsset&) = delete;

    // The loaded resource, null when there is none.
    virtual CGameHandler* getData() { return nullptr; }
    tUINT32 getHash() const { return m_uHash; }

    // Loads the asset of a design type: 0 texture, 1 animation set, 2 file.
    // Any other type logs "No such asset type." and gives null.
    static CGUIDesignAsset* load(tUINT8 type, tUINT32 hash, const std::string& path);

private:
    tUINT32 m_uHash;
};

class CGUIDesignAssetTexture : public CGUIDesignAsset
{
public:
    // The texture manager's default texture stays the manager's.
    CGUIDesignAssetTexture(tUINT32 hash, CTAVTexture* texture);
    ~CGUIDesignAssetTexture() override;
    CGameHandler* getData() override;

private:
    CTAVTexture* m_pTexture;
    bool m_bOwned;
};

class CGUIDesignAssetAnimation : public CGUIDesignAsset
{
public:
    CGUIDesignAssetAnimation(tUINT32 hash, CTAVTextureAnimationData* set) : CGUIDesignAsset(hash), m_pSet(set) {}
    ~CGUIDesignAssetAnimation() override;
    CGameHandler* getData() override;

private:
    CTAVTextureAnimationData* m_pSet;
};

class CGUIDesignAssetBinaryFile : public CGUIDesignAsset
{
public:
    CGUIDesignAssetBinaryFile(tUINT32 hash, CTAVGUIBinaryData* data) : CGUIDesignAsset(hash), m_pData(data) {}
    ~CGUIDesignAssetBinaryFile() override { delete m_pData; }
    CGameHandler* getData() override { return m_pData; }

private:
    CTAVGUIBinaryData* m_pData;
};
