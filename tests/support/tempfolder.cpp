/*
 * Makes, fills and removes a test's temporary folder, and can move the process into it for the
 * object's lifetime.
 */
#include "tests/support/tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

CTempFolder::CTempFolder(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
    // mkdtemp replaces the six X's in place, so the pattern is a real path only on success;
    // otherwise m_Path stays empty.
    if (mkdtemp(&pattern[0]))
        m_Path = pattern;
}

CTempFolder::~CTempFolder()
{
    if (m_Path.empty())
        return;
    // A test may have taken the owner's rights away to make writes fail.
    std::error_code ignored;
    std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_Path, ignored);
}

std::string CTempFolder::readFile(const std::string& relative) const
{
    std::ifstream in(host(relative), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CTempFolder::writeFile(const std::string& relative, const std::string& bytes) const
{
    std::ofstream out(host(relative), std::ios::binary);
    out << bytes;
}

void CTempFolder::makeFolder(const std::string& relative) const
{
    std::filesystem::create_directories(host(relative));
}

CWorkingFolder::CWorkingFolder(const char* prefix) : CTempFolder(prefix)
{
    m_Previous = std::filesystem::current_path().string();
    if (!path().empty())
        std::filesystem::current_path(path());
}

CWorkingFolder::~CWorkingFolder()
{
    // This runs before the base destructor, so the process has left the folder by the time it is
    // removed.
    std::filesystem::current_path(m_Previous);
}
