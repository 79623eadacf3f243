/*
 * Writes design records as a binary file, assets first and then screens with their widgets. Each
 * widget passes through the shared transfer functions twice, once to count its bytes and once to
 * write them. Success is judged by how far the file position moves, and the first short write
 * stops all later ones.
 */
#include "utils/guidesign/guidesignwriter.h"

#include "filesystem/baseio.h"
#include "filesystem/file.h"

namespace
{
// Counts the bytes the fields take in the file.
struct SizeCounter
{
    tUINT32 bytes = 0;
    bool u32(const tUINT32&) { return add(4); }
    bool i32(const tINT32&) { return add(4); }
    bool f32(const tFLOAT32&) { return add(4); }
    // A 4-byte length, the characters and one more byte: "OK" takes 7.
    bool str(const std::string& text) { return add(4 + static_cast<tUINT32>(text.size()) + 1); }
    bool add(tUINT32 count)
    {
        bytes += count;
        return true;
    }
};

// Writes the fields; answers false once a write came up short.
struct FieldWriter
{
    explicit FieldWriter(CTAVFile& target) : file(target), m_uLast(target.tell()) {}

    CTAVFile& file;
    bool u32(const tUINT32& value) { return written(tavFileWriteUInt32(file, value), 4); }
    bool i32(const tINT32& value) { return written(tavFileWriteInt32(file, value), 4); }
    bool f32(const tFLOAT32& value) { return written(tavFileWriteFloat(file, value), 4); }
    bool str(const std::string& text)
    {
        return written(tavFileWriteString(file, text), 4 + static_cast<tUINT32>(text.size()) + 1);
    }
    bool byte(tUINT8 value) { return written(tavFileWriteByte(file, value), 1); }

    bool written(CTAVFile&, tUINT32 count)
    {
        tUINT32 position = file.tell();
        // The write has already run as this call's argument, so the position shows what it added.
        // Nothing else may move the file while this writer is in use.
        bool whole = position - m_uLast == count;
        m_uLast = position;
        return whole;
    }
    tUINT32 m_uLast;
};

bool writeWidget(FieldWriter& out, const tavGUIDesignWidgetRecord& widget)
{
    // The size comes before the fields it covers, so it is counted first. A hot spot with an empty
    // font name gives 1 for the type, 41 for the common block and 8 for its own fields: 50.
    SizeCounter size;
    size.add(1);
    tavGUIDesignTransferCommon(size, widget);
    tavGUIDesignTransferTypeData(size, widget);
    return out.u32(kGUIDesignVersion) && out.u32(size.bytes) && out.byte(widget.type) &&
           tavGUIDesignTransferCommon(out, widget) && tavGUIDesignTransferTypeData(out, widget);
}
} // namespace

bool tavWriteGUIDesign(CTAVFile& file, const tavGUIDesignData& design)
{
    FieldWriter out(file);
    bool ok = out.u32(static_cast<tUINT32>(design.assets.size()));
    for (const tavGUIDesignAssetRecord& asset : design.assets)
    {
        // The zero is a word the reader reads and drops, but it must be there to keep the later
        // fields in place.
        ok = ok && out.u32(kGUIDesignVersion) && out.u32(0) && out.u32(asset.hash) && out.byte(asset.type) &&
             out.str(asset.path);
    }
    ok = ok && out.u32(static_cast<tUINT32>(design.screens.size()));
    for (const tavGUIDesignScreenRecord& screen : design.screens)
    {
        ok = ok && out.u32(kGUIDesignVersion) && out.u32(0) && out.u32(static_cast<tUINT32>(screen.widgets.size())) &&
             out.u32(screen.id);
        for (const tavGUIDesignWidgetRecord& widget : screen.widgets)
            ok = ok && writeWidget(out, widget);
    }
    return ok;
}

bool tavSaveGUIDesign(const std::string& name, const tavGUIDesignData& design)
{
    CTAVFile file(name + ".dat", "w");
    if (!file.openForWrite(true))
        return false;
    bool whole = tavWriteGUIDesign(file, design);
    // Closing comes first in the test, so the file is closed even after a short write, and a
    // failed close also fails the save.
    return file.close() && whole;
}
