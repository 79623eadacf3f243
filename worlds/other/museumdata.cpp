/*
 * Turns museum XML into artifacts made of texts, images and materials, and caches the files behind
 * them. loadMuseumEntry finds the exhibit that an entry refers to, and the CMuseumArtifact
 * constructor reads its child elements through the file's local helpers. XML, textures and text
 * files come through CMuseumCaches, which loads them on request, owns them and lends out pointers.
 * Those pointers, including the texture in a material, are valid until destroy deletes the caches.
 */
#include "worlds/other/museumdata.h"

#include "core/helpers/tavlog.h"
#include "core/text/tavtext.h"
#include "core/xml/xmlnode.h"
#include "core/xml/xmlreader.h"
#include "filesystem/file.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"

CMuseumCaches* CMuseumCaches::s_pInstance = nullptr;

namespace
{
// The name the data gives, or none: a missing attribute and an empty value
// both mean "no texture".
std::string attribute(const CXMLNode& node, const char* name)
{
    std::string value;
    node.getAttribute(name, value);
    return value;
}

// Looks the texture up and marks the material when it was found.
void setTexture(tavGraphicsMaterial& material, const std::string& name)
{
    if (name.empty())
        return;
    material.pTexture = CMuseumCaches::get()->getTexture(name);
    if (material.pTexture)
        material.flags |= tavGraphicsMaterial::eValidTexture;
}

void setRegion(tavGraphicsMaterial& material, tINT32 region)
{
    material.iRegion = region;
    material.flags |= tavGraphicsMaterial::eValidRegion;
}

// The region when the attribute is there.
void setRegionWhenGiven(tavGraphicsMaterial& material, const CXMLNode& node)
{
    tINT32 region = 0;
    if (node.getAttributeInt("region", region))
        setRegion(material, region);
}

std::string exhibitTexture(const CXMLNode& node)
{
    const std::string value = attribute(node, "image");
    // An empty value stays empty: with the folder in front, setTexture would no longer see it as
    // "no texture".
    return value.empty() ? value : "game/" + value;
}

// The text of a "description" or "brief" element and its material.
void readTextElement(const CXMLNode& node, std::string& text, tavGraphicsMaterial& material)
{
    std::string key;
    // The element holds a key, which museumText turns into the words to show.
    node.getText(key);
    text = museumText(key);
    setTexture(material, exhibitTexture(node));
    setRegionWhenGiven(material, node);
    material.Color = tavColorRGBA::White;
    material.flags |= tavGraphicsMaterial::eValidColor;
}

MuseumImage exhibitImage(const CXMLNode& node)
{
    MuseumImage image;
    setTexture(image.Material, exhibitTexture(node));
    tINT32 region = 0;
    node.getAttributeInt("region", region, 0);
    // Flagged as valid even without the attribute, with region 0, whereas a text element gets the
    // flag only when the data gives a region.
    setRegion(image.Material, region);
    image.Text = attribute(node, "text");
    node.getAttributeInt("showimage", image.bShowImage, 1);
    return image;
}

void replaceLineBreaks(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Two characters, a backslash and the letter n, become one line break. A backslash at the
        // very end has no next character and is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
        {
            out += '\n';
            ++i;
        }
        else
            out += text[i];
    }
    text.swap(out);
}

template <typename Value, typename Loader>
Value* cached(std::map<std::string, Value*>& cache, const std::string& name, Loader load)
{
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    // Only a name not yet cached is checked, since nothing enters the map without passing. A
    // failed load is not stored, so the next request tries again.
    if (!museumPathIsSafe(name))
        return nullptr;
    Value* value = load(name);
    if (value)
        cache[name] = value;
    return value;
}

template <typename Value> void deleteAll(std::map<std::string, Value*>& cache)
{
    for (auto& entry : cache)
        delete entry.second;
    cache.clear();
}
} // namespace

bool museumPathIsSafe(const std::string& path)
{
    bool safe = !path.empty() && path[0] != '/' && path[0] != '\\';
    size_t start = 0;
    // Compares each part between slashes with "..": "a/../b" is refused at its second part, while
    // "a..b" passes. After a trailing slash start equals the size, which gives one last empty
    // part; any further and compare would throw.
    while (safe && start <= path.size())
    {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        safe = path.compare(start, end - start, "..") != 0;
        start = end + 1;
    }
    if (!safe)
        TAV_LOG(eLogWarn, "The museum data path '%s' leaves the asset folders; it is not read", path.c_str());
    return safe;
}

CXMLDocument* loadMuseumXML(const std::string& path)
{
    // Belongs to the caller on success; on a failed read it is deleted here.
    CXMLDocument* document = new CXMLDocument;
    CXMLReader reader(document);
    if (!reader.read(path.c_str()))
    {
        TAV_LOG(eLogWarn, "The museum data file '%s' could not be read", path.c_str());
        delete document;
        return nullptr;
    }
    return document;
}

// Hands the caller a new string to own, or null when the file cannot be opened or read.
std::string* loadMuseumText(const std::string& path)
{
    CTAVFile file(path, "r");
    if (!file.open())
        return nullptr;
    std::string text;
    const bool read = file.readText(text);
    file.close();
    return read ? new std::string(text) : nullptr;
}

CMuseumCaches* CMuseumCaches::get()
{
    if (!s_pInstance)
        s_pInstance = new CMuseumCaches;
    return s_pInstance;
}

void CMuseumCaches::destroy()
{
    delete s_pInstance;
    // Lets a later get() start afresh with empty caches instead of returning the deleted one.
    s_pInstance = nullptr;
}

CMuseumCaches::~CMuseumCaches()
{
    deleteAll(m_XML);
    deleteAll(m_Textures);
    deleteAll(m_Texts);
}

CXMLDocument* CMuseumCaches::getXML(const std::string& path)
{
    return cached(m_XML, path, loadMuseumXML);
}

CTAVTexture* CMuseumCaches::getTexture(const std::string& name)
{
    return cached(m_Textures, name,
                  [](const std::string& n) { return CTAVTextureManager::get()->loadTexture(n, nullptr); });
}

const std::string* CMuseumCaches::getText(const std::string& path)
{
    return cached(m_Texts, path, loadMuseumText);
}

std::string museumText(const std::string& key)
{
    std::string text = tavGetText(key.c_str(), 0);
    // The looked-up text doubles as a file name: for "ship", text/ship.dat supplies the words if
    // it can be read, otherwise "ship" itself stays. The cached string is copied, so replacing
    // line breaks leaves the cache unchanged.
    if (const std::string* file = CMuseumCaches::get()->getText("text/" + text + ".dat"))
        text = *file;
    replaceLineBreaks(text);
    return text;
}

CMuseumArtifact::CMuseumArtifact(const CXMLNode& element)
{
    // Images add up in document order, while a repeated audio, description or brief replaces the
    // text read before it. Other element names are skipped.
    for (tUINT32 i = 0; i < element.getChildCount(); ++i)
    {
        const CXMLNode& child = *element.getChild(i);
        const std::string& name = child.getName();
        if (name == "image")
            Images.push_back(exhibitImage(child));
        else if (name == "background")
        {
            setTexture(BackgroundMaterial, exhibitTexture(child));
            tINT32 region = 0;
            child.getAttributeInt("region", region, 0);
            setRegion(BackgroundMaterial, region);
        }
        else if (name == "audio")
            AudioURL = attribute(child, "url");
        else if (name == "description")
            readTextElement(child, Description, DescriptionMaterial);
        else if (name == "brief")
            readTextElement(child, Brief, BriefMaterial);
    }
}

CMuseumArtifactLink::CMuseumArtifactLink(const CXMLNode& element)
{
    MuseumImage image;
    // The name is used as the data gives it, without the "game/" that exhibit images get.
    setTexture(image.Material, attribute(element, "image"));
    setRegionWhenGiven(image.Material, element);
    image.Text = attribute(element, "text");
    Images.push_back(image);
    Link = attribute(element, "ref");
}

CMuseumArtifact* loadMuseumEntry(const CXMLNode& entry)
{
    const std::string ref = attribute(entry, "ref");
    const std::string refid = attribute(entry, "refid");
    CXMLDocument* document = CMuseumCaches::get()->getXML("game/" + ref + ".dat");
    // The exhibits are the children of the root's first child. A null top skips the loop, so an
    // unreadable file ends in the same warning as an unknown id.
    const CXMLNode* top = document ? document->getRoot()->getChild(0) : nullptr;
    for (tUINT32 i = 0; top && i < top->getChildCount(); ++i)
    {
        const CXMLNode& exhibit = *top->getChild(i);
        std::string id;
        // The first match wins. The caller owns the new artifact, while the document stays with
        // the cache.
        if (exhibit.getAttribute("id", id) && id == refid)
            return new CMuseumArtifact(exhibit);
    }
    TAV_LOG(eLogWarn, "The exhibit '%s' of 'game/%s.dat' was not found", refid.c_str(), ref.c_str());
    return nullptr;
}
