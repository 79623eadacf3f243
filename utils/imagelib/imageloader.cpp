/*
 * Loads pictures through format parsers that share one loader. A load opens the file, lets the
 * parsers probe it in registered order and hands it to the first that accepts; that parser calls
 * back into the loader's size budget before it allocates pixels. Loader and parsers are separate
 * singletons that find each other in whichever order they are made. The alpha variant runs two
 * such loads and merges the results into a surface.
 */
#include "utils/imagelib/imageloader.h"

#include "core/settings/configuration.h"
#include "core/tavlib/singleton.h"
#include "domains/graphics/surface/tavsurface.h"
#include "filesystem/file.h"
#include "utils/imagelib/bmpparser.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#include <algorithm>

#include <new>

CImageLoader* CImageLoader::s_pInstance = nullptr;

bool CImageParser::readExactly(CTAVFile& file, void* buffer, tUINT32 bytes)
{
    return file.read(buffer, bytes) == bytes;
}

// A position at or past the end gives 0, where the plain difference could wrap to a huge count.
tUINT32 CImageParser::bytesLeft(CTAVFile& file)
{
    tUINT32 size = file.getOpenSize();
    tUINT32 position = file.tell();
    return position < size ? size - position : 0;
}

bool CImageParser::refuse(tavImageData& image)
{
    image.release();
    image.iWidth = 0;
    image.iHeight = 0;
    image.iStride = 0;
    return false;
}

bool CImageParser::fitsBudget(CTAVFile& file, tUINT32 width, tUINT32 height)
{
    return CImageLoader::get()->fitsBudget(file.getPath(), width, height);
}

// Both limits must hold. With the default option 8192x2048 is exactly 16777216 pixels and passes,
// while 8192x4096 has legal sides but too many pixels. An option of zero or below counts as the
// default, not as no limit.
bool CImageLoader::fitsBudget(const std::string& path, tUINT32 width, tUINT32 height) const
{
    const tINT32 kDefaultPixels = 16 << 20;
    tINT32 option = CConfiguration::get()->getInt("picture_pixels", kDefaultPixels);
    tUINT32 mostPixels = static_cast<tUINT32>(option > 0 ? option : kDefaultPixels);
    if (width > m_uLargestSide || height > m_uLargestSide)
    {
        TAV_LOG(eLogWarn, "%s: the picture of %ux%u pixels has a side above %u; it is not loaded", path.c_str(),
                width, height, m_uLargestSide);
        return false;
    }
    if (static_cast<tUINT64>(width) * height > mostPixels)
    {
        TAV_LOG(eLogWarn, "%s: the picture of %ux%u pixels is above the budget of %u pixels; it is not loaded",
                path.c_str(), width, height, mostPixels);
        return false;
    }
    return true;
}

// Each call replaces the earlier value instead of keeping the smaller: after 4096, a call with 0
// or 16384 goes back to 8192.
void CImageLoader::setLargestSide(tUINT32 side)
{
    m_uLargestSide = side > 0 && side < kMostPictureSide ? side : kMostPictureSide;
}

CImageLoader* CImageLoader::create()
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CImageLoader");
        return s_pInstance;
    }
    s_pInstance = new (std::nothrow) CImageLoader();
    if (!s_pInstance)
        return nullptr;
    s_pInstance->init();
    // The parsers outlive a loader: a new one takes back those already made,
    // in the order they probe a file.
    for (CImageParser* parser : {static_cast<CImageParser*>(CBMPParser::get()),
                                 static_cast<CImageParser*>(CTGAParser::get()),
                                 static_cast<CImageParser*>(CPNGParser::get())})
    {
        if (parser)
            s_pInstance->registerParser(parser);
    }
    return s_pInstance;
}

CImageLoader* CImageLoader::get()
{
    return s_pInstance ? s_pInstance : create();
}

// A limit set by setLargestSide goes with the loader: the next get() makes a new one that starts
// at 8192 again.
void CImageLoader::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

// A parser made before the loader is offered twice, by the loader's create() and by its own, yet
// must be probed once; it keeps its first place.
bool CImageLoader::registerParser(CImageParser* parser)
{
    if (std::find(m_Parsers.begin(), m_Parsers.end(), parser) == m_Parsers.end())
        m_Parsers.push_back(parser);
    return true;
}

bool CImageLoader::parseWithinMemory(CImageParser& parser, CTAVFile& file, tavImageData& image)
{
    // A picture within the budget may still not fit the memory left: it is
    // refused like any bad picture, never the end of the program.
    try
    {
        return parser.parse(file, image);
    }
    catch (const std::bad_alloc&)
    {
        // Unwinding has already freed the parser's local buffers; the half-filled image and the
        // open file are left to clear up.
        image.release();
        if (file.isOpen())
            file.close();
        TAV_LOG(eLogWarn, "%s: no memory to decode the picture; it is not loaded", file.getPath().c_str());
        return false;
    }
}

bool CImageLoader::loadFromFile(tavImageData& image, CTAVFile& file)
{
    if (!file.open())
        return false;
    tUINT32 start = file.tell();
    for (CImageParser* parser : m_Parsers)
    {
        // The first parser to accept decides: if its parse fails, the others are not tried.
        bool accepted = parser->canParse(file);
        // The probe moved the position; the next probe and parse both need it back where the
        // caller left it, which need not be 0.
        file.seek(static_cast<tINT32>(start), eSeekStart);
        if (accepted)
            return parseWithinMemory(*parser, file, image);
    }
    TAV_LOG(eLogWarn, "%s: not a BMP, TGA or PNG picture (%u bytes); it is not loaded", file.getPath().c_str(),
            file.getOpenSize());
    return false;
}

bool CImageLoader::load(tavImageData& image, const char* name)
{
    CTAVFile file(name ? name : "", "r");
    return loadFromFile(image, file);
}

bool CImageLoader::load(tavImageData& image, const std::string& name)
{
    return load(image, name.c_str());
}

CTAVSurface* CImageLoader::loadWithAlphaFromFiles(CTAVFile& colourFile, CTAVFile& alphaFile)
{
    tavImageData colour(tavImageData::eRGBA);
    tavImageData alpha(tavImageData::eRGBA);
    if (!loadFromFile(colour, colourFile) || !loadFromFile(alpha, alphaFile))
        return nullptr;
    // One bad pair of pictures is not worth ending the run for.
    if (colour.iWidth != alpha.iWidth || colour.iHeight != alpha.iHeight)
    {
        TAV_LOG(eLogWarn, "The pictures %s (%ux%u) and %s (%ux%u) differ in size", colourFile.getPath().c_str(),
                colour.iWidth, colour.iHeight, alphaFile.getPath().c_str(), alpha.iWidth, alpha.iHeight);
        return nullptr;
    }
    tavImageData merged;
    merged.merge(colour, alpha);
    // Only the merged picture goes on to the surface.
    colour.release();
    alpha.release();
    if (!merged.pPixels)
        return nullptr;
    // A surface without pixels counts as a failure too, so the caller gets one with pixels or
    // null.
    CTAVSurface* surface = new (std::nothrow) CTAVSurface(merged, 0);
    if (surface && !surface->getPixels())
    {
        delete surface;
        return nullptr;
    }
    return surface;
}

CTAVSurface* CImageLoader::loadWithAlpha(const char* colourName, const char* alphaName)
{
    CTAVFile colourFile(colourName ? colourName : "", "r");
    CTAVFile alphaFile(alphaName ? alphaName : "", "r");
    // Both files are opened before either is decoded, so a missing alpha picture costs no colour
    // decoding.
    if (!colourFile.open() || !alphaFile.open())
        return nullptr;
    return loadWithAlphaFromFiles(colourFile, alphaFile);
}
