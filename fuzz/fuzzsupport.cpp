#include "fuzzsupport.h"

#include "core/helpers/tavlog.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/baseio.h"
#include "filesystem/filesys.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
const char* const kHaltDashes = "-----------------------------------";
const char* const kHaltMessage = "-  The processor has been halted  -";

bool g_bVerbose = false;
std::string g_LastText;
bool g_bAfterDashes = false;

// Readers log every refused input; printing it all would slow the fuzzer
// down. A halt ends the process with _Exit, which the fuzzer would not see
// as a finding: it becomes an abort, so the input is kept, and the text that
// led to it is printed. The banner counts only as the halt writes it, the
// dashes first: an input that is logged as it stands (a service reply) may
// hold the banner's words.
void fuzzOutput(const char* text)
{
    if (g_bAfterDashes && strcmp(text, kHaltMessage) == 0)
    {
        fprintf(stderr, "halted after: %s\n", g_LastText.c_str());
        abort();
    }
    g_bAfterDashes = strcmp(text, kHaltDashes) == 0;
    if (g_bVerbose)
        fprintf(stderr, "%s\n", text);
    if (text[0] != '-')
        g_LastText = text;
}

void removeHostFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(tavFuzzHostFolder(), ignored);
}
} // namespace

void tavFuzzInit()
{
    g_bVerbose = getenv("TAV_FUZZ_LOG") != nullptr;
    tavSetOutputHook(fuzzOutput);
    CTAVDriverWintel32Filesystem::create();
}

CFuzzRamFile::CFuzzRamFile(const std::string& path, const tUINT8* data, size_t size) : m_Path(path)
{
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    // The RAM device wants a block to point at, also for an empty input.
    static const tUINT8 kNothing = 0;
    std::string address = std::to_string(reinterpret_cast<tUINTPTR>(size ? data : &kNothing));
    CTAVFileSystemDevice* device = fileSystem->createDevice(address, "r", std::to_string(size), "ramfile");
    // A target that reads nothing would find nothing: a failed mount is a
    // fault of the target.
    if (!device || !fileSystem->mount(device, path, false))
    {
        fprintf(stderr, "could not mount the fuzz input at %s\n", path.c_str());
        abort();
    }
}

CFuzzRamFile::~CFuzzRamFile()
{
    CTAVFileSystem::get()->umount(m_Path);
}

const std::string& tavFuzzHostFolder()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/tavfuzz_XXXXXX";
        if (!mkdtemp(pattern))
            abort();
        folder = pattern;
        atexit(removeHostFolder);
    }
    return folder;
}

bool tavFuzzWriteHostFile(const std::string& relative, const tUINT8* data, size_t size)
{
    std::ofstream out(tavFuzzHostFolder() + "/" + relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

void tavFuzzMountHostCard(const std::string& mountPoint, const std::string& fileName)
{
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    if (!tavFuzzWriteHostFile(fileName, nullptr, 0) ||
        !fileSystem->mount(fileSystem->createDevice(tavFuzzHostFolder(), "rw", "", "platform_memcard"), mountPoint,
                           false))
        abort();
}

tUINT8 CFuzzInput::takeByte()
{
    if (m_uSize == 0)
        return 0;
    --m_uSize;
    return *m_pData++;
}

CFuzzFieldProgram::CFuzzFieldProgram(CFuzzInput& input) : m_uCount(input.takeByte() % (kMaxSteps + 1))
{
    for (size_t i = 0; i < m_uCount; ++i)
        m_Steps[i] = input.takeByte();
}

void CFuzzFieldProgram::run(CTAVFile& file) const
{
    const int kMaxPasses = 64;
    for (int pass = 0; pass < kMaxPasses && m_uCount > 0; ++pass)
    {
        const tUINT32 before = file.tell();
        for (size_t i = 0; i < m_uCount; ++i)
        {
            tFLOAT32 real = 0;
            tINT32 integer = 0;
            tUINT32 word = 0;
            tUINT16 half = 0;
            tUINT8 byte = 0;
            std::string text;
            switch (m_Steps[i] % 8)
            {
            case 0:
                tavFileReadFloat(file, real);
                break;
            case 1:
                tavFileReadInt32(file, integer);
                break;
            case 2:
                tavFileReadUInt32(file, word);
                break;
            case 3:
                tavFileReadUInt16(file, half);
                break;
            case 4:
                tavFileReadByte(file, byte);
                break;
            case 5:
                tavFileReadString(file, text);
                break;
            case 6:
                file.setByteSwap(!file.getByteSwap());
                break;
            default:
                file.readLine(text);
                break;
            }
        }
        if (file.tell() == before)
            break;
    }
}
