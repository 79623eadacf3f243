// Loads fonts by kind and registers them by name; keeps aliases of
// registered fonts and the font text is being drawn with.
#pragma once

#include "graphics/gfx_font.h"

#include <map>
#include <string>

class CTAVFontManager
{
public:
    // Made and initialised when there is none.
    static CTAVFontManager* get();
    // A second create warns and returns the existing manager.
    static CTAVFontManager* create();
    static void destroy();

    CTAVFontManager() {}
    // Deletes every registered font.
    virtual ~CTAVFontManager();

    CTAVFontManager(const CTAVFontManager&) = delete;
    CTAVFontManager& operator=(const CTAVFontManager&) = delete;

    virtual void init() {}
    // Null, with a warning, when the new name is taken or the font is not
    // found.
    virtual CTAVFont* cloneFont(const std::string& newName, const std::string& existingName);
    // A font of the descriptor's kind from the source, registered under the
    // name. When the name is taken the new font is dropped and the one
    // registered under it is returned. Null for other kinds.
    virtual CTAVFont* loadFont(const std::string& name, const char* source, const tavFontDescriptor* descriptor);
    // The manager takes the font over. A taken name is refused with a warning
    // and null; the font stays the caller's.
    virtual CTAVFont* registerFont(const std::string& name, CTAVFont* font);
    // Deletes the font and forgets its clones.
    virtual bool unregisterFont(const std::string& name);
    // Registered fonts first, then clones.
    virtual CTAVFont* findFont(const std::string& name) const;
    // Returns the font before.
    virtual CTAVFont* setCurrentFont(CTAVFont* font);
    virtual CTAVFont* getFont(const std::string& name) const { return findFont(name); }
    virtual CTAVFont* getCurrentFont() const { return m_pCurrentFont; }

private:
    std::map<std::string, CTAVFont*> m_Registered;
    std::map<std::string, CTAVFont*> m_Cloned;
    CTAVFont* m_pCurrentFont = nullptr;

    static CTAVFontManager* s_pInstance;
};
