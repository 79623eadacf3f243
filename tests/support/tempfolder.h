// A fresh private folder below /tmp for one test (or one process), removed
// with everything in it when the object goes; and the same folder made the
// working directory for as long as it lives.
#pragma once

#include <string>

class CTempFolder
{
public:
    // The prefix names the folder's owner in /tmp ("tavapp" -> /tmp/tavapp_XXXXXX).
    explicit CTempFolder(const char* prefix = "tav");
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return m_Path; }
    // A host path below the folder.
    std::string host(const std::string& relative) const { return m_Path + "/" + relative; }
    // Bytes of a host file below the folder; empty when it is missing.
    std::string readFile(const std::string& relative) const;
    void writeFile(const std::string& relative, const std::string& bytes) const;
    void makeFolder(const std::string& relative) const;

private:
    std::string m_Path;
};

// Runs the test inside a fresh temporary folder, and back where it was after.
class CWorkingFolder : public CTempFolder
{
public:
    explicit CWorkingFolder(const char* prefix = "tavapp");
    ~CWorkingFolder();

private:
    std::string m_Previous;
};
