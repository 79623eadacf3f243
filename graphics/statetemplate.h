// A cached piece of render state: the value last asked for, whether the
// device still has to be told (dirty) and whether any value was ever given
// (unset). The first value always reaches the device; later ones only when
// they differ by the value type's comparison.
#pragma once

#include "core/tavlib/types.h"

// Exact comparison unless a type says otherwise (colours and points compare
// within a tolerance through their own operators and overloads).
template <typename T>
bool tavStateEqual(const T& a, const T& b)
{
    return a == b;
}

template <typename T>
class tavStateTemplate
{
public:
    // Unset and clean, holding a default value.
    tavStateTemplate() : m_Value() {}
    // Unset and clean, holding the value (what the cache starts believing).
    explicit tavStateTemplate(const T& value) : m_Value(value) {}
    // Set to the value; dirty when asked.
    tavStateTemplate(const T& value, bool dirty) : m_iDirty(dirty ? 1 : 0), m_iUnset(0), m_Value(value) {}
    virtual ~tavStateTemplate() {}

    // Pushes the value to the device; nothing in the general state.
    virtual void apply() {}

    void assign(const T& value)
    {
        if (m_iUnset || !tavStateEqual(m_Value, value))
        {
            m_Value = value;
            m_iUnset = 0;
            m_iDirty = 1;
        }
    }
    tavStateTemplate& operator=(const T& value)
    {
        assign(value);
        return *this;
    }

    // Applies and cleans a dirty state; 1 when the device was told.
    tINT32 applyIfDirty()
    {
        if (!m_iDirty)
            return 0;
        apply();
        m_iDirty = 0;
        return 1;
    }
    tINT32 setAndApply(const T& value)
    {
        assign(value);
        return applyIfDirty();
    }

    const T& get() const { return m_Value; }
    bool isDirty() const { return m_iDirty != 0; }
    bool isUnset() const { return m_iUnset != 0; }
    // The next set and apply reaches the device whatever the value.
    void markDirty() { m_iDirty = 1; }
    void clearDirty() { m_iDirty = 0; }
    // Back to the start: nothing known, nothing to send.
    void forget()
    {
        m_iUnset = 1;
        m_iDirty = 0;
    }

protected:
    tINT32 m_iDirty = 0;
    tINT32 m_iUnset = 1;
    T m_Value;
};
