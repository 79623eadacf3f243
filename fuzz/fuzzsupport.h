// What every fuzz target shares: a quiet log whose halts become crashes the
// fuzzer keeps, a fresh file tree, and fuzz input served as a file of it.
#pragma once

#include "core/tavlib/types.h"

#include <cstddef>
#include <string>

// Call once from LLVMFuzzerInitialize: installs the log hook and makes the
// Windows file tree.
void tavFuzzInit();

// The bytes as the one file mounted at the path through the RAM device, the
// way memory blocks are served to readers. Unmounts when it goes. The path
// lies in the root: only mount points may be made there.
class CFuzzRamFile
{
public:
    CFuzzRamFile(const std::string& path, const tUINT8* data, size_t size);
    ~CFuzzRamFile();
    CFuzzRamFile(const CFuzzRamFile&) = delete;
    CFuzzRamFile& operator=(const CFuzzRamFile&) = delete;

    const std::string& getPath() const { return m_Path; }

private:
    std::string m_Path;
};

// A private host folder, made once per process and removed at exit.
const std::string& tavFuzzHostFolder();
// Replaces a host file below the private folder with the bytes.
bool tavFuzzWriteHostFile(const std::string& relative, const tUINT8* data, size_t size);
// Mounts the private folder as a host memory card at the mount point, with
// the one (empty) file of that name in it: files must be there at the mount
// to be in the tree.
void tavFuzzMountHostCard(const std::string& mountPoint, const std::string& fileName);

// Takes bytes off the front of the fuzz input, to steer a target; zeros once
// the input runs out.
class CFuzzInput
{
public:
    CFuzzInput(const tUINT8* data, size_t size) : m_pData(data), m_uSize(size) {}
    tUINT8 takeByte();
    const tUINT8* rest() const { return m_pData; }
    size_t restSize() const { return m_uSize; }

private:
    const tUINT8* m_pData;
    size_t m_uSize;
};

class CTAVFile;

// An order of fields to read with the stream operators, taken off the front
// of the input: a count, then one step a byte, each a field kind, a flip of
// the byte order or a text line.
class CFuzzFieldProgram
{
public:
    explicit CFuzzFieldProgram(CFuzzInput& input);
    // Repeats the steps until the file's position stops moving, a bounded
    // number of times.
    void run(CTAVFile& file) const;

private:
    static const size_t kMaxSteps = 32;
    tUINT8 m_Steps[kMaxSteps];
    size_t m_uCount;
};
