// The museum guide's data: name-keyed caches of XML documents, textures and
// text files, and the information objects that describe exhibits and the
// links between screens, read from the museum's XML files.
#pragma once

#include "graphics/gfx_material.h"

#include <map>
#include <string>
#include <vector>

class CTAVTexture;
class CXMLDocument;
class CXMLNode;

// Paths named by the data files stay inside the mounted tree: a path that
// starts at a root or climbs with ".." is refused with a warning.
bool museumPathIsSafe(const std::string& path);

// Null when the file cannot be read or does not parse.
CXMLDocument* loadMuseumXML(const std::string& path);
// The whole text of the file; null when it cannot be read.
std::string* loadMuseumText(const std::string& path);

// The three caches: each get answers what was loaded under the name before,
// or loads it and keeps it when the load succeeds (a failure is tried again
// on the next get). They live as long as the guide, which destroys them
// before the engines go.
class CMuseumCaches
{
public:
    static CMuseumCaches* get();
    static void destroy();

    CMuseumCaches() {}
    ~CMuseumCaches();
    CMuseumCaches(const CMuseumCaches&) = delete;
    CMuseumCaches& operator=(const CMuseumCaches&) = delete;

    CXMLDocument* getXML(const std::string& path);
    CTAVTexture* getTexture(const std::string& name);
    const std::string* getText(const std::string& path);

    size_t getTextureCount() const { return m_Textures.size(); }

private:
    std::map<std::string, CXMLDocument*> m_XML;
    std::map<std::string, CTAVTexture*> m_Textures;
    std::map<std::string, std::string*> m_Texts;

    static CMuseumCaches* s_pInstance;
};

// A picture of an exhibit's gallery with its caption.
struct MuseumImage
{
    tavGraphicsMaterial Material;
    std::string Text;
    // 0 keeps the caption and thumbnail but shows no picture when selected.
    tINT32 bShowImage = 1;
};

class CMuseumInfoObject
{
public:
    virtual ~CMuseumInfoObject() {}

    std::vector<MuseumImage> Images;
    // The handler file this object opens when chosen; empty for exhibits.
    std::string Link;
    std::string Description;
    tavGraphicsMaterial DescriptionMaterial;
    std::string Brief;
    tavGraphicsMaterial BriefMaterial;
    tavGraphicsMaterial BackgroundMaterial;
};

// An exhibit, read from its element in an exhibit file.
class CMuseumArtifact : public CMuseumInfoObject
{
public:
    explicit CMuseumArtifact(const CXMLNode& element);

    std::string AudioURL;
};

// A selector entry that opens another handler file.
class CMuseumArtifactLink : public CMuseumInfoObject
{
public:
    explicit CMuseumArtifactLink(const CXMLNode& element);
};

// The exhibit an entry's "ref" (the file "game/<ref>.dat") and "refid" name;
// null when the file or the id is missing.
CMuseumArtifact* loadMuseumEntry(const CXMLNode& entry);

// A description or brief: the text-table entry of the key (or the key), the
// text file "text/<it>.dat" when there is one, with "\n" pairs made line feeds.
std::string museumText(const std::string& key);
