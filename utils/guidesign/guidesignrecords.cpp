#include "utils/guidesign/guidesignrecords.h"

#include "core/helpers/tavlog.h"
#include "filesystem/baseio.h"
#include "filesystem/file.h"

namespace
{
// Reads fields only while the file still holds them, so a short file never
// leaves a field half read.
class FieldReader
{
public:
    explicit FieldReader(CTAVFile& file) : m_File(file) {}

    const std::string& path() const { return m_File.getPath(); }

    bool u32(tUINT32& value) { return fits(4) && (tavFileReadUInt32(m_File, value), true); }
    bool i32(tINT32& value) { return fits(4) && (tavFileReadInt32(m_File, value), true); }
    bool f32(tFLOAT32& value) { return fits(4) && (tavFileReadFloat(m_File, value), true); }
    bool byte(tUINT8& value) { return fits(1) && (tavFileReadByte(m_File, value), true); }
    bool str(std::string& value)
    {
        // The stored length is checked first, then the whole string read.
        tINT32 length = 0;
        if (!i32(length))
            return false;
        m_File.seek(-4, eSeekCurrent);
        if (!fits(4 + (length > 0 ? static_cast<tUINT32>(length) : 0)))
            return false;
        tavFileReadString(m_File, value);
        return true;
    }
    // Moves past the rest of a record.
    bool skip(tUINT32 bytes)
    {
        if (!fits(bytes))
            return false;
        m_File.seek(static_cast<tINT32>(bytes), eSeekCurrent);
        return true;
    }
private:
    tUINT32 left() { return m_File.getOpenSize() - m_File.tell(); }
    bool fits(tUINT32 bytes)
    {
        if (!m_bFailed && bytes > left())
            m_bFailed = true;
        return !m_bFailed;
    }

    CTAVFile& m_File;
    bool m_bFailed = false;
};

// A record of another version is read past and dropped: its layout is the
// only one there is, so the records after it still line up.
bool readVersion(FieldReader& in, const char* record, bool& known)
{
    tUINT32 version = 0;
    if (!in.u32(version))
        return false;
    known = version == 1;
    if (!known)
        TAV_LOG(eLogWarn, "GUI design '%s' is damaged: a %s record of version %u is skipped", in.path().c_str(),
                record, version);
    return true;
}

bool readAsset(FieldReader& in, tavGUIDesignAssetRecord& asset, bool& known)
{
    tUINT32 unused = 0;
    return readVersion(in, "asset", known) && in.u32(unused) && in.u32(asset.hash) && in.byte(asset.type) &&
           in.str(asset.path);
}

// Answers false when the file ended; a widget of a type without a layout or
// of another version is skipped and not added.
bool readWidget(FieldReader& in, tavGUIDesignScreenRecord& screen)
{
    tUINT32 size = 0;
    bool known = false;
    tavGUIDesignWidgetRecord widget;
    if (!readVersion(in, "widget", known) || !in.u32(size) || !in.byte(widget.type))
        return false;
    if (!tavGUIDesignTypeHasLayout(widget.type))
    {
        // The size counts the type byte already read.
        TAV_LOG(eLogWarn, "Unknown widget type: %d", widget.type);
        return size > 0 && in.skip(size - 1);
    }
    if (!tavGUIDesignTransferCommon(in, widget) || !tavGUIDesignTransferTypeData(in, widget))
        return false;
    if (known)
        screen.widgets.push_back(widget);
    return true;
}

// Tables grow only by what was read: a count from the file never sizes one.
bool readRecords(FieldReader& in, tavGUIDesignData& design)
{
    tUINT32 assetCount = 0;
    if (!in.u32(assetCount))
        return false;
    for (tUINT32 i = 0; i < assetCount; i++)
    {
        tavGUIDesignAssetRecord asset;
        bool known = false;
        if (!readAsset(in, asset, known))
            return false;
        if (known)
            design.assets.push_back(asset);
    }
    tUINT32 screenCount = 0;
    if (!in.u32(screenCount))
        return false;
    for (tUINT32 i = 0; i < screenCount; i++)
    {
        tUINT32 unused = 0;
        tUINT32 widgetCount = 0;
        bool known = false;
        tavGUIDesignScreenRecord screen;
        if (!readVersion(in, "screen", known) || !in.u32(unused) || !in.u32(widgetCount) || !in.u32(screen.id))
            return false;
        if (known)
            design.screens.push_back(screen);
        // A dropped screen's widgets are read into its own record, which goes.
        tavGUIDesignScreenRecord& kept = known ? design.screens.back() : screen;
        for (tUINT32 w = 0; w < widgetCount; w++)
        {
            if (!readWidget(in, kept))
                return false;
        }
    }
    return true;
}
} // namespace

bool tavGUIDesignTypeHasLayout(tINT32 type)
{
    switch (type)
    {
    case eGUIDesignStaticImage:
    case eGUIDesignStaticText:
    case eGUIDesignButton:
    case eGUIDesignImageButton:
    case eGUIDesignHotSpot:
    case eGUIDesignDynamicImage:
    case eGUIDesignSliderBar:
    case eGUIDesignViewportArea:
    case eGUIDesignGeometryRect:
    case eGUIDesignGeometryPoint:
    case eGUIDesignGeometryCircle:
        return true;
    default:
        return false;
    }
}

bool tavReadGUIDesignRecords(CTAVFile& file, tavGUIDesignData& design)
{
    FieldReader in(file);
    if (readRecords(in, design))
        return true;
    TAV_LOG(eLogWarn, "GUI design '%s' is cut short or damaged; the rest is not read", file.getPath().c_str());
    return false;
}
