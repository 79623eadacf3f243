// Worlds 5 and 7, the picture editor: a picture grown by an iterated
// function system over the screen, painted a little more every frame into a
// render texture, and a row of ten panels below it that edit the current
// rule and step. Rule sets are saved to and loaded from the memory card.
#pragma once

#include "app/matrixgameengineworld.h"
#include "core/tavlib/mathutils.h"
#include "graphics/texture.h"
#include "worlds/other/ifs_rules.h"
#include "worlds/other/ifs_state.h"

#include <vector>

class CHighTimer;
class CSubFace;
class CSubFaceHandler;
class CTAVTexture;
struct tavImageData;

// A picture's seed from a time in seconds, kept to 32 bits however long the
// program has run.
tINT32 tavIFSSeedFromSeconds(tFLOAT64 seconds);

class CIFSWorld : public CMatrixGameEngineWorld
{
public:
    enum
    {
        eFileSave = 0,
        eFileLoad = 1,
        eFileExample = 2
    };
    enum
    {
        eFixedCount = 0,
        eSetCount = 1,
        eTimeBudget = 2
    };
    static const tINT32 kPanels = 10;
    // The file menu's first slot widget; eight slots follow it.
    static const tINT32 kFirstSlotId = 100;
    static const tINT32 kSlots = 8;
    // The panels' labels.
    static const char* const kPanelFont;

    explicit CIFSWorld(tINT32 world);
    ~CIFSWorld() override;

    // The world the panels work on; null when none lives.
    static CIFSWorld* get();

    void update(tFLOAT32 dt) override;
    void draw() override;
    void setState(tINT32 state, tINT32 parameter) override;
    void onSubScreenWidget(tavWidget* widget) override;
    tINT32 onActivated(tavWidget* widget) override;

    // The picture grows again from the seed item.
    virtual void restart();
    // The rule set and the seed, read or written by the file's direction.
    virtual bool serialize(CTAVFile& file);

    void newSeed();
    void setIterationCount(tUINT32 count);
    void setIterationTime(tFLOAT32 seconds);
    void runIterations();
    bool keepIterating() const;
    void refit();

    IFSRuleSet& getRules() { return m_Rules; }
    IFSState& getPicture() { return m_State; }
    tINT32 getSeed() const { return m_iSeed; }
    void setSeed(tINT32 seed) { m_iSeed = seed; }
    tINT32 getFileMode() const { return m_iFileMode; }
    void setFileMode(tINT32 mode) { m_iFileMode = mode; }
    const tavRect& getViewRect() const { return m_ViewRect; }
    // Where the painted picture shows: the screen's width above the panels.
    const tavRect& getPictureRect() const { return m_PictureRect; }
    CTAVTexture* getTileTexture() const { return m_pTileTexture; }
    CTAVTexture* getFaceTexture() const { return m_pFace; }
    CTAVTexture* getRenderTexture() const { return m_pRenderTexture; }
    tINT32 getIterationMode() const { return m_iIterationMode; }
    tFLOAT32 getTimeBudget() const { return m_fTimeBudget; }
    tUINT32 getPaintedCount() const { return m_uPaintedCount; }
    bool isBusy() const { return m_bBusy; }
    tINT32 getSelectedPanel() const { return m_iSelectedPanel; }
    CSubFaceHandler* getPanel(tINT32 index) const { return m_pPanels[index]; }
    const std::vector<CSubFace*>& getPanelItems() const { return m_PanelItems; }

private:
    void makeRenderPicture();
    void makePanels();
    void handleKeys();
    void growPicture();
    void updatePanelItems(tFLOAT32 dt);
    void deletePanelItems();
    void drawPicture();
    void drawPanels();
    // The file of the slot for the current file mode, "card/slot%d" or
    // "card/demo%d".
    bool saveSlot(tINT32 slot);
    bool loadFile(const char* format, tINT32 slot);

    tINT32 m_iFileMode;
    tavRect m_ViewRect;
    tavRect m_PictureRect;
    CTAVTexture* m_pTileTexture;
    CTAVTexture* m_pFace;
    CTAVTexture* m_pBackground;
    IFSRuleSet m_Rules;
    IFSState m_State;
    tINT32 m_iSeed;
    tavImageData* m_pRenderImage;
    CTAVTexture* m_pRenderTexture;
    // The part of the render texture the picture rectangle shows.
    tavUVRect m_RenderUV;
    bool m_bBusy;
    tUINT32 m_uPaintedCount;
    tINT32 m_iFitCountdown;
    bool m_bNewEntries;
    tINT32 m_iIterationMode;
    tUINT32 m_uFixedCount;
    tUINT32 m_uSetCount;
    tFLOAT32 m_fTimeBudget;
    CHighTimer* m_pTimer;
    tINT32 m_iSelectedPanel;
    CSubFaceHandler* m_pPanels[kPanels];
    std::vector<CSubFace*> m_PanelItems;
};
