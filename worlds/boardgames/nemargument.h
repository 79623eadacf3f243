// Argument values of the game-state service's commands that are objects: a
// game id and a user id. Both are sent as their id text.
#pragma once

#include "core/tavlib/types.h"

#include <string>

class nemArgumentValue
{
public:
    virtual ~nemArgumentValue() {}
    virtual void toString(std::string& out) const = 0;
};

class nemGID : public nemArgumentValue
{
public:
    nemGID() : m_Id("Unknown") {}
    explicit nemGID(const std::string& id) : m_Id(id) {}

    void toString(std::string& out) const override { out = m_Id; }
    const std::string& getId() const { return m_Id; }
    void setId(const std::string& id) { m_Id = id; }

private:
    std::string m_Id;
};

class nemUID : public nemArgumentValue
{
public:
    nemUID() {}
    nemUID(const std::string& id, const std::string& name, tINT32 index) : m_Id(id), m_Name(name), m_iIndex(index) {}

    void toString(std::string& out) const override { out = m_Id; }
    const std::string& getId() const { return m_Id; }
    const std::string& getName() const { return m_Name; }
    tINT32 getIndex() const { return m_iIndex; }

private:
    std::string m_Id;
    std::string m_Name;
    tINT32 m_iIndex = 0;
};
