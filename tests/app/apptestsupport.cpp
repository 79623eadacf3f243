/*
 * Gives a test a private temporary folder as the process's working directory, so relative paths
 * land there; the destructor goes back to the previous directory before it deletes the folder.
 */
#include "apptestsupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

CWorkingFolder::CWorkingFolder()
{
    // mkdtemp replaces the six X's in place, so this must be a writable array.
    char pattern[] = "/tmp/tavapp_XXXXXX";
    if (mkdtemp(pattern))
        m_Path = pattern;
    m_Previous = std::filesystem::current_path().string();
    std::filesystem::current_path(m_Path);
}

CWorkingFolder::~CWorkingFolder()
{
    std::filesystem::current_path(m_Previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

std::string CWorkingFolder::readFile(const std::string& relative) const
{
    std::ifstream in(m_Path + "/" + relative, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CWorkingFolder::writeFile(const std::string& relative, const std::string& bytes) const
{
    std::ofstream out(m_Path + "/" + relative, std::ios::binary);
    out << bytes;
}

void CWorkingFolder::makeFolder(const std::string& relative) const
{
    std::filesystem::create_directories(m_Path + "/" + relative);
}
