#include "utils/imagelib/imageloader.h"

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

void CImageLoader::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool CImageLoader::registerParser(CImageParser* parser)
{
    if (std::find(m_Parsers.begin(), m_Parsers.end(), parser) == m_Parsers.end())
        m_Parsers.push_back(parser);
    return true;
}

bool CImageLoader::loadFromFile(tavImageData& image, CTAVFile& file)
{
    if (!file.open())
        return false;
    tUINT32 start = file.tell();
    for (CImageParser* parser : m_Parsers)
    {
        bool accepted = parser->canParse(file);
        file.seek(static_cast<tINT32>(start), eSeekStart);
        if (accepted)
            return parser->parse(file, image);
    }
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
    if (!merged.pPixels)
        return nullptr;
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
    if (!colourFile.open() || !alphaFile.open())
        return nullptr;
    return loadWithAlphaFromFiles(colourFile, alphaFile);
}
