// GUI design files: the asset table and the screens' widget records read,
// the assets loaded, and every screen's frame of widgets made, as a menu
// does when it is shown.
#include "core/text/tavtext.h"
#include "texturefuzz.h"
#include "filesystem/file.h"
#include "fuzzsupport.h"
#include "graphics/drawsurface_manager.h"
#include "gui/gui.h"
#include "utils/guidesign/guidesignformat.h"
#include "utils/guidesign/guidesignmanager.h"
#include "utils/imagelib/tgaparser.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Walks a design file the way its reader does and sets every record's
// version to 1: a record of another version halts by design, so the fuzzer
// spends its time on the fields after it. The layouts come from the same
// transfer functions the reader uses.
class CVersionPinner
{
public:
    explicit CVersionPinner(std::vector<tUINT8>& bytes) : m_Bytes(bytes) {}

    void pinDesign()
    {
        tUINT32 assets = 0;
        if (!u32(assets))
            return;
        for (tUINT32 i = 0; i < assets; ++i)
        {
            tUINT32 word = 0;
            tUINT8 type = 0;
            std::string path;
            if (!version() || !u32(word) || !u32(word) || !byte(type) || !str(path))
                return;
        }
        tUINT32 screens = 0;
        if (!u32(screens))
            return;
        for (tUINT32 i = 0; i < screens; ++i)
        {
            tUINT32 word = 0;
            tUINT32 widgets = 0;
            if (!version() || !u32(word) || !u32(widgets) || !u32(word))
                return;
            for (tUINT32 w = 0; w < widgets; ++w)
            {
                if (!pinWidget())
                    return;
            }
        }
    }

    bool u32(tUINT32& value) { return take(&value, 4); }
    bool i32(tINT32& value) { return take(&value, 4); }
    bool f32(tFLOAT32& value) { return take(&value, 4); }
    bool byte(tUINT8& value) { return take(&value, 1); }
    bool str(std::string&)
    {
        tINT32 length = 0;
        return i32(length) && skip(length > 0 ? static_cast<tUINT32>(length) : 0);
    }

private:
    bool pinWidget()
    {
        tUINT32 size = 0;
        tavGUIDesignWidgetRecord widget;
        if (!version() || !u32(size) || !byte(widget.type))
            return false;
        if (!tavGUIDesignTypeHasLayout(widget.type))
            return size > 0 && skip(size - 1);
        return tavGUIDesignTransferCommon(*this, widget) && tavGUIDesignTransferTypeData(*this, widget);
    }

    bool version()
    {
        if (m_Bytes.size() - m_uAt < 4)
            return false;
        const tUINT8 one[4] = {1, 0, 0, 0};
        memcpy(m_Bytes.data() + m_uAt, one, 4);
        m_uAt += 4;
        return true;
    }

    bool take(void* value, size_t bytes)
    {
        if (m_Bytes.size() - m_uAt < bytes)
            return false;
        memcpy(value, m_Bytes.data() + m_uAt, bytes);
        m_uAt += bytes;
        return true;
    }

    bool skip(tUINT32 bytes)
    {
        if (m_Bytes.size() - m_uAt < bytes)
            return false;
        m_uAt += bytes;
        return true;
    }

    std::vector<tUINT8>& m_Bytes;
    size_t m_uAt = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    // The singletons the start-up makes before designs are read.
    tavCreateTextTables();
    CTGAParser::create();
    CFuzzTextureManager::install();
    CTAVDrawSurfaceManager::get()->createDisplaySurface(640, 480);
    CTAVGUI::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    std::vector<tUINT8> bytes(data, data + size);
    CVersionPinner(bytes).pinDesign();
    CFuzzRamFile ram("/fuzz_design.dat", bytes.data(), bytes.size());
    CTAVFile file(ram.getPath(), "r");
    std::unique_ptr<GUIDesign> design(readGUIDesign(file));
    file.close();
    if (!design)
        return 0;
    for (tUINT32 i = 0; i < design->getScreenCount(); ++i)
        design->getScreen(i)->getFrame();
    for (tUINT32 i = 0; i < design->getAssetCount(); ++i)
        design->getAssetData(i);
    return 0;
}
