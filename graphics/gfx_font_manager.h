// Interim declaration of fonts and the font manager: the subset the GUI
// uses, until the font module lands with the full classes.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/utils.h"

#include <map>
#include <string>
#include <vector>

struct tavFontTextOptions
{
    tINT32 iHAlign = 0;
    tINT32 iVAlign = 0;
    tINT32 bWordWrap = 0;
    tavRect WrapRect;
};

class CTAVFont
{
public:
    virtual ~CTAVFont() {}
    virtual tINT32 getCharSpacing() { return m_iCharSpacing; }
    virtual tINT32 getLineSpacing() { return m_iLineSpacing; }
    virtual tINT32 setCharSpacing(tINT32 spacing)
    {
        tINT32 previous = m_iCharSpacing;
        m_iCharSpacing = spacing;
        return previous;
    }
    virtual tINT32 getHeight() { return 0; }
    virtual tINT32 getCharWidth(char c) { return 0; }
    virtual tINT32 getStringWidth(const char* text)
    {
        if (!text || !*text)
            return 0;
        tINT32 width = getCharWidth(text[0]);
        for (const char* c = text + 1; *c; ++c)
            width += getCharWidth(*c) + m_iCharSpacing;
        return width;
    }
    virtual void getTextSize(tavRect& out, const std::vector<std::string>& lines)
    {
        out = tavRect();
        for (const std::string& line : lines)
        {
            tINT32 width = getStringWidth(line.c_str());
            if (width > out.right)
                out.right = width;
        }
        tINT32 count = static_cast<tINT32>(lines.size());
        out.bottom = count ? getHeight() + (getHeight() + m_iLineSpacing) * (count - 1) : 0;
    }
    // The interim font breaks lines only at line feeds.
    virtual tINT32 wordWrap(std::vector<std::string>& lines, const char* text, const tavFontTextOptions& options)
    {
        lines.clear();
        tavSplit(lines, text ? text : "", '\n');
        if (lines.empty())
            lines.push_back("");
        return static_cast<tINT32>(lines.size());
    }

protected:
    tINT32 m_iCharSpacing = 0;
    tINT32 m_iLineSpacing = 0;
};

class CTAVFontManager
{
public:
    virtual ~CTAVFontManager() {}
    static CTAVFontManager* get()
    {
        if (!s_pInstance)
            s_pInstance = new CTAVFontManager();
        return s_pInstance;
    }
    static void destroy()
    {
        delete s_pInstance;
        s_pInstance = nullptr;
    }
    // The font stays the caller's in this interim manager.
    virtual void registerFont(const char* name, CTAVFont* font) { m_Registered[name] = font; }
    virtual CTAVFont* findFont(const char* name)
    {
        auto found = m_Registered.find(name ? name : "");
        return found == m_Registered.end() ? nullptr : found->second;
    }

private:
    std::map<std::string, CTAVFont*> m_Registered;
    static inline CTAVFontManager* s_pInstance = nullptr;
};
