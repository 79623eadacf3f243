/*
 * Turns input events into per-frame state by keeping two sets of device records: driver records,
 * which the event entry points change whenever they are called, and snapshot records, which the
 * queries read. An update copies each driver record into its snapshot and only then advances the
 * driver record, so an edge is not lost before it has been copied. Bindings hold pointers to
 * controls and question them through the virtual CControlCommand calls. One static instance owns
 * the devices, which exist only once init has run.
 */
#include "input/inputmanager.h"

#include "core/crc/crc32.h"
#include "core/tavlib/singleton.h"
#include "core/tavlib/utils.h"
#include "input/rumble.h"

namespace
{
// Compared with the stick's processed value, after dead zone and clamp but before the binding's
// response curve.
const tFLOAT32 kStickHeldThreshold = 0.8f;
const tFLOAT32 kRateSameAsDelay = -1.0f;

tFLOAT32 responseCurve(const CTAVInputManager::InputControlDesc& desc, tFLOAT32 value)
{
    return tavMapRange(value, desc.inputMin, desc.inputMax, desc.outputMin, desc.outputMax);
}
} // namespace

// ---------------------------------------------------------------- buttons

CTAVInputManager::CControlButton::CControlButton()
    : m_fRepeatDelay(0.0f), m_fRepeatRate(0.0f), m_iFirstRepeat(0), m_fRepeatTimer(0.0f)
{
    reset();
}

tINT32 CTAVInputManager::CControlButton::wasPressed(const InputControlDesc&)
{
    return m_iPressed;
}

tINT32 CTAVInputManager::CControlButton::wasReleased(const InputControlDesc&)
{
    return m_iReleased;
}

tINT32 CTAVInputManager::CControlButton::isHeld(const InputControlDesc&)
{
    return m_iHeld;
}

tFLOAT32 CTAVInputManager::CControlButton::getValue(const InputControlDesc& desc)
{
    // A digital control enters the curve as 1.0 or 0.0, so the input range of its binding is in
    // those units.
    return responseCurve(desc, m_iHeld ? 1.0f : 0.0f);
}

// The repeat delay, rate and timer are left alone, so the values given to setRepeat survive a
// reset. The timer starts afresh at the next press.
void CTAVInputManager::CControlButton::reset()
{
    m_iPressed = 0;
    m_iReleased = 0;
    m_iHeld = 0;
    m_iUp = 1;
    m_iPressUnseen = 0;
    m_iReleasePending = 0;
}

void CTAVInputManager::CControlButton::press()
{
    // A press not yet taken by a snapshot still stands; only a release
    // waiting behind it is undone.
    m_iReleasePending = 0;
    if (m_iPressUnseen)
        return;
    // The old up state becomes the edge, so m_iUp has to be read before it is cleared below: from
    // up the edge is 1, from down it is 0. The same value decides whether there is a press for a
    // snapshot to wait for.
    m_iPressed = m_iUp;
    m_iReleased = 0;
    m_iUp = 0;
    m_iHeld = 1;
    m_iFirstRepeat = m_iPressed;
    m_fRepeatTimer = 0.0f;
    m_iPressUnseen = m_iPressed;
}

// Passing the old held state as the edge is what keeps the release of an idle control silent.
// keyUp passes 1 instead and so reports a release in either state.
void CTAVInputManager::CControlButton::release()
{
    if (m_iPressUnseen)
        m_iReleasePending = 1;
    else
        applyRelease(m_iHeld);
}

// Raises the edge even when the control is already down, so a repeated down event for a held key
// counts as a new press and starts the repeat delay again.
void CTAVInputManager::CControlButton::keyDown()
{
    m_iPressed = 1;
    m_iReleased = 0;
    m_iUp = 0;
    m_iHeld = 1;
    m_iFirstRepeat = 1;
    m_fRepeatTimer = 0.0f;
    m_iPressUnseen = 1;
    m_iReleasePending = 0;
}

void CTAVInputManager::CControlButton::keyUp()
{
    if (m_iPressUnseen)
        m_iReleasePending = 1;
    else
        applyRelease(1);
}

void CTAVInputManager::CControlButton::applyRelease(tINT32 releasedEdge)
{
    m_iPressed = 0;
    m_iReleased = releasedEdge;
    m_iUp = 1;
    m_iHeld = 0;
}

// Dropping the unseen mark as well means that a release arriving after this applies at once
// instead of waiting.
void CTAVInputManager::CControlButton::clearEdges()
{
    m_iPressed = 0;
    m_iReleased = 0;
    m_iPressUnseen = 0;
}

// Must run after the record was copied. For a tap, keyDown then keyUp between two updates, the
// first snapshot shows pressed and held, this step applies the waiting release, the second
// snapshot shows released and up, and the step after that clears the edge.
void CTAVInputManager::CControlButton::advance(tFLOAT32 frameTime)
{
    if (m_iReleasePending)
    {
        // The snapshot just taken showed the press; the next shows the release.
        m_iReleasePending = 0;
        m_iPressUnseen = 0;
        applyRelease(1);
        return;
    }
    clearEdges();
    // A zero in either setting turns repeat off, which is how a button starts out.
    if (!m_iHeld || m_fRepeatDelay == 0.0f || m_fRepeatRate == 0.0f)
        return;
    // With a delay of 0.5, a rate of 0.25 and frames of 0.25, the timer reads 0.25, 0.5, 0.75. The
    // test is strict, so the first repeat comes at 0.75. The timer then restarts from zero,
    // dropping the excess, and the next repeat comes two frames later at 0.5.
    m_fRepeatTimer += frameTime;
    tFLOAT32 threshold = m_iFirstRepeat ? m_fRepeatDelay : m_fRepeatRate;
    if (m_fRepeatTimer > threshold)
    {
        // Raised after the copy, so the next snapshot is the one to show it. It is not marked as
        // unseen, so a release arriving before then replaces it instead of waiting behind it.
        m_iPressed = 1;
        m_fRepeatTimer = 0.0f;
        // Later repeats come at the rate.
        m_iFirstRepeat = 0;
    }
}

void CTAVInputManager::CControlButton::setRepeat(tFLOAT32 delay, tFLOAT32 rate)
{
    m_fRepeatDelay = delay;
    m_fRepeatRate = rate;
}

// ---------------------------------------------------------------- sticks

CTAVInputManager::CControlStick::CControlStick()
{
    for (Axis* axis : {&m_X, &m_Y})
    {
        axis->value = 0.0f;
        axis->raw = 0.0f;
        axis->minimum = -1.0f;
        axis->maximum = 1.0f;
        // Cleared before setRange, which reads it to work out the divisor.
        axis->normalisedDeadZone = 0.0f;
        axis->setRange(100.0f);
        // Comes after setRange because the dead zone is divided by the range.
        axis->setDeadZone(3.0f);
    }
}

tINT32 CTAVInputManager::CControlStick::wasPressed(const InputControlDesc&)
{
    // Sticks give no edges, so an action bound only to sticks can be held and have a value but
    // never reports a press or a release.
    return 0;
}

tINT32 CTAVInputManager::CControlStick::wasReleased(const InputControlDesc&)
{
    return 0;
}

tINT32 CTAVInputManager::CControlStick::isHeld(const InputControlDesc& desc)
{
    const Axis* axis = describedAxis(desc);
    return axis && axis->value > kStickHeldThreshold ? 1 : 0;
}

tFLOAT32 CTAVInputManager::CControlStick::getValue(const InputControlDesc& desc)
{
    const Axis* axis = describedAxis(desc);
    return axis ? responseCurve(desc, axis->value) : 0.0f;
}

// An axis number other than 0 or 1 gives null, which the callers turn into not held and a value of
// 0.0. getActionValue then moves on to the next binding.
const CTAVInputManager::CControlStick::Axis* CTAVInputManager::CControlStick::describedAxis(
    const InputControlDesc& desc) const
{
    if (desc.axis == 0)
        return &m_X;
    if (desc.axis == 1)
        return &m_Y;
    return nullptr;
}

void CTAVInputManager::CControlStick::setValue(tFLOAT32 x, tFLOAT32 y)
{
    m_X.setValue(x);
    m_Y.setValue(y);
}

void CTAVInputManager::CControlStick::setRange(tFLOAT32 rangeX, tFLOAT32 rangeY)
{
    m_X.setRange(rangeX);
    m_Y.setRange(rangeY);
}

void CTAVInputManager::CControlStick::setRangeUniform(tFLOAT32 range)
{
    setRange(range, range);
}

void CTAVInputManager::CControlStick::setDeadZone(tFLOAT32 deadZone)
{
    m_X.setDeadZone(deadZone);
    m_Y.setDeadZone(deadZone);
}

void CTAVInputManager::CControlStick::setClampX(tFLOAT32 minimum, tFLOAT32 maximum)
{
    // New limits take effect at the next setValue; the value already stored is not clamped again.
    m_X.minimum = minimum;
    m_X.maximum = maximum;
}

void CTAVInputManager::CControlStick::setClampY(tFLOAT32 minimum, tFLOAT32 maximum)
{
    m_Y.minimum = minimum;
    m_Y.maximum = maximum;
}

// Only the readings go to zero. Range, dead zone and clamp limits are settings and stay.
void CTAVInputManager::CControlStick::clear()
{
    for (Axis* axis : {&m_X, &m_Y})
    {
        axis->value = 0.0f;
        axis->raw = 0.0f;
    }
}

// The raw reading is stored untouched. Shifting the input by d towards zero makes the result start
// from 0 at the edge of the dead zone instead of jumping, and an input equal to the range comes
// out as (range - d) / (range - d), which is 1, before the clamp.
void CTAVInputManager::CControlStick::Axis::setValue(tFLOAT32 given)
{
    raw = given;
    tFLOAT32 d = normalisedDeadZone;
    tFLOAT32 processed = given;
    if (given > -d && given < d)
        processed = 0.0f;
    else if (given < 0.0f)
        processed = (given + d) / divisor;
    else if (given > 0.0f)
        processed = (given - d) / divisor;
    value = tavClamp(processed, minimum, maximum);
}

void CTAVInputManager::CControlStick::Axis::setRange(tFLOAT32 newRange)
{
    range = newRange;
    divisor = range - normalisedDeadZone;
}

// Each axis normalises by its own range.
void CTAVInputManager::CControlStick::Axis::setDeadZone(tFLOAT32 deadZone)
{
    // The range must be set and not zero by now.
    normalisedDeadZone = deadZone / range;
    divisor = range - normalisedDeadZone;
}

// ---------------------------------------------------------------- controllers

void CTAVInputManager::CControllerKeyboard::reset()
{
    for (CKeyboardKey& key : m_Keys)
        key.reset();
}

void CTAVInputManager::CControllerKeyboard::setRepeat(tFLOAT32 delay, tFLOAT32 rate)
{
    // Translated before the keys see it, because a key would take -1.0 as a threshold that its
    // timer exceeds on the first frame. For example, a delay of 0.5 with this rate gives every key
    // 0.5 for both.
    if (rate == kRateSameAsDelay)
        rate = delay;
    for (CKeyboardKey& key : m_Keys)
        key.setRepeat(delay, rate);
}

void CTAVInputManager::CControllerKeyboard::update(tFLOAT32 frameTime, CControllerKeyboard& snapshot)
{
    for (int i = 0; i < eKeyCount; ++i)
    {
        // Copy first, advance second: advancing clears the edges, so the other order would hide
        // them from the snapshot. Copying in place also keeps pointers to snapshot keys valid.
        snapshot.m_Keys[i] = m_Keys[i];
        m_Keys[i].advance(frameTime);
    }
}

void CTAVInputManager::CControllerMouse::reset()
{
    m_iPointerX = 0;
    m_iPointerY = 0;
    for (CControlButton& button : m_Buttons)
        button.reset();
}

void CTAVInputManager::CControllerMouse::update(tFLOAT32 frameTime, CControllerMouse& snapshot)
{
    snapshot.m_iPointerX = m_iPointerX;
    snapshot.m_iPointerY = m_iPointerY;
    for (int i = 0; i < eButtonCount; ++i)
    {
        snapshot.m_Buttons[i] = m_Buttons[i];
        m_Buttons[i].advance(frameTime);
    }
}

CTAVInputManager::CControlButton& CTAVInputManager::CControllerMouse::getButton(tavMouseButton button)
{
    // Button 9 therefore lands on record 7 and button -1 on record 0. Events and queries both come
    // through here, so they agree on the record.
    return m_Buttons[tavClamp(button, 0, eButtonCount - 1)];
}

void CTAVInputManager::CControllerMouse::setPointerPosition(tINT32 x, tINT32 y)
{
    m_iPointerX = x;
    m_iPointerY = y;
}

// Delegating first sets the remaining members and a null device pointer, then the pad gets a
// device that its destructor deletes.
CTAVInputManager::CControllerJoypad::CControllerJoypad(tUINT32) : CControllerJoypad()
{
    m_pRumble = new CTAVRumbleDevice();
}

CTAVInputManager::CControllerJoypad::CControllerJoypad()
    : m_iPresent(0), m_pRumble(nullptr), m_UserWord(0), m_iConnected(1)
{
}

CTAVInputManager::CControllerJoypad::~CControllerJoypad()
{
    delete m_pRumble;
}

// Sticks keep their ranges and dead zones; the present and connected flags and the rumble device
// are not touched.
void CTAVInputManager::CControllerJoypad::reset()
{
    for (CControlButton& button : m_Buttons)
        button.reset();
    for (CControlStick& stick : m_Sticks)
        stick.clear();
}

void CTAVInputManager::CControllerJoypad::setConnected(tINT32 flag)
{
    m_iConnected = flag;
    if (!flag)
        stopRumble();
}

void CTAVInputManager::CControllerJoypad::update(tFLOAT32 frameTime, CControllerJoypad& snapshot)
{
    // The snapshot keeps its own rumble device and user word.
    snapshot.m_iPresent = m_iPresent;
    snapshot.m_iConnected = m_iConnected;
    for (int i = 0; i < eStickCount; ++i)
        snapshot.m_Sticks[i] = m_Sticks[i];
    // Buttons are advanced after the copy because their edges must end, while the sticks above
    // have none and are only copied.
    for (int i = 0; i < eButtonCount; ++i)
    {
        snapshot.m_Buttons[i] = m_Buttons[i];
        m_Buttons[i].advance(frameTime);
    }
}

void CTAVInputManager::CControllerJoypad::setRumbleMode(tINT32 mode)
{
    if (m_pRumble)
        m_pRumble->setMode(mode);
}

void CTAVInputManager::CControllerJoypad::stopRumble()
{
    // Null is a normal state here for a pad whose driver has set no rumble device.
    if (m_pRumble)
        m_pRumble->stopAllEffects();
}

void CTAVInputManager::CControllerJoypad::setRumbleDevice(CTAVRumbleDevice* rumble)
{
    // The old device is deleted before the new one is stored, so the argument must not be the
    // device already held. Null is accepted and leaves the pad without rumble.
    delete m_pRumble;
    m_pRumble = rumble;
}

void CTAVInputManager::CControllerJoypad::clearButtonEdges()
{
    for (CControlButton& button : m_Buttons)
        button.clearEdges();
}

// ---------------------------------------------------------------- manager

CTAVInputManager* CTAVInputManager::s_pInstance = nullptr;

// An instance that already exists wins: the one passed in is then not installed and stays with the
// caller. An installed instance is later deleted by destroy, so it must come from new.
CTAVInputManager* CTAVInputManager::create(CTAVInputManager* instance)
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVInputManager");
        return s_pInstance;
    }
    if (instance)
    {
        s_pInstance = instance;
        return s_pInstance;
    }
    // Stored before init runs, so that code called from init which asks for get() finds this
    // manager instead of creating another.
    s_pInstance = new CTAVInputManager();
    s_pInstance->init();
    return s_pInstance;
}

CTAVInputManager* CTAVInputManager::get()
{
    if (!s_pInstance)
    {
        TAV_WARN_IMPLICIT_CREATE("CTAVInputManager");
        create(nullptr);
    }
    return s_pInstance;
}

void CTAVInputManager::destroy()
{
    // The pointer is cleared only after the destructor has finished. A later get() makes a new
    // plain manager.
    delete s_pInstance;
    s_pInstance = nullptr;
}

// A pad count of zero makes findJoypad return null for any id until init has run.
CTAVInputManager::CTAVInputManager() : m_uPadCount(0), m_iEnabled(1) {}

CTAVInputManager::~CTAVInputManager()
{
    // Inside a destructor a virtual call reaches this class's version, not one of a derived
    // manager, whose part is already gone. The pads are still alive here, since members are
    // destroyed after this body.
    stopAllRumble();
    resetControllers();
}

// Kept apart from the constructor because virtual factory calls made there would not reach a
// derived manager. Running it again replaces the pads, so pointers to them or to their controls,
// including those in bindings, end here. The bindings themselves are not cleared.
void CTAVInputManager::init()
{
    m_uPadCount = getPadCount();
    m_pKeyboard.reset(createKeyboard());
    m_pMouse.reset(createMouse());
    m_DriverJoypads.clear();
    m_SnapshotJoypads.clear();
    for (tUINT32 i = 0; i < m_uPadCount; ++i)
    {
        // Both lists grow together, so one index serves a driver pad and its snapshot. The
        // snapshot pad is a plain one whatever type createJoypad makes.
        m_SnapshotJoypads.emplace_back(new CControllerJoypad(i));
        m_DriverJoypads.emplace_back(createJoypad(i));
    }
    m_PadAssignment.assign(m_uPadCount, 0);
    resetPadAssignment();
}

// Only driver records are reset; the snapshot shows the result after the next update.
void CTAVInputManager::resetControllers()
{
    for (std::unique_ptr<CControllerJoypad>& joypad : m_DriverJoypads)
    {
        if (joypad)
            joypad->reset();
    }
    if (m_pKeyboard)
        m_pKeyboard->reset();
    if (m_pMouse)
        m_pMouse->reset();
}

void CTAVInputManager::resetPadAssignment()
{
    // Slot i starts on pad i, so with two pads the ids 4 and 5 mean the same pads as 0 and 1.
    for (tUINT32 i = 0; i < m_PadAssignment.size(); ++i)
        m_PadAssignment[i] = i;
}

CTAVInputManager::CControllerJoypad* CTAVInputManager::createJoypad(tUINT32 index)
{
    return new CControllerJoypad(index);
}

CTAVInputManager::CControllerKeyboard* CTAVInputManager::createKeyboard()
{
    return new CControllerKeyboard();
}

CTAVInputManager::CControllerMouse* CTAVInputManager::createMouse()
{
    return new CControllerMouse();
}

void CTAVInputManager::update(tFLOAT32 frameTime)
{
    // While disabled the last snapshot stays as it is. Events still change the driver records, and
    // the first update after enable copies the outcome.
    if (!m_iEnabled)
        return;
    for (tUINT32 i = 0; i < m_DriverJoypads.size(); ++i)
    {
        // A driver pad may be null, in which case its snapshot keeps its state.
        if (m_DriverJoypads[i])
            m_DriverJoypads[i]->update(frameTime, *m_SnapshotJoypads[i]);
    }
    if (m_pKeyboard)
        m_pKeyboard->update(frameTime, m_KeyboardSnapshot);
    if (m_pMouse)
        m_pMouse->update(frameTime, m_MouseSnapshot);
}

void CTAVInputManager::setRumbleMode(tINT32 mode)
{
    // Rumble goes through the snapshot pads because those are the ones getController hands out,
    // each with its own device.
    for (std::unique_ptr<CControllerJoypad>& joypad : m_SnapshotJoypads)
        joypad->setRumbleMode(mode);
}

void CTAVInputManager::stopAllRumble()
{
    for (std::unique_ptr<CControllerJoypad>& joypad : m_SnapshotJoypads)
        joypad->stopRumble();
}

void CTAVInputManager::releaseKey(const tavInputKeyCode& key)
{
    getKey(key)->release();
}

void CTAVInputManager::pressKey(const tavInputKeyCode& key)
{
    getKey(key)->press();
}

void CTAVInputManager::keyDown(const tavInputKeyCode& key)
{
    getKey(key)->keyDown();
}

void CTAVInputManager::keyUp(const tavInputKeyCode& key)
{
    getKey(key)->keyUp();
}

void CTAVInputManager::setKeysFromBits(const tUINT32 bits[8])
{
    for (int k = 0; k < CControllerKeyboard::eKeyCount; ++k)
    {
        tavInputKeyCode key = static_cast<tavInputKeyCode>(k);
        // Key 65 is bit 1 of word 2. Each of the 256 keys gets a press or a release on each call,
        // and since these are the conditional transitions, a key whose state is unchanged gets no
        // new edge.
        if (bits[k / 32] & (1u << (k % 32)))
            pressKey(key);
        else
            releaseKey(key);
    }
}

void CTAVInputManager::setMouseButton(tavMouseButton button, tINT32 pressed)
{
    // Before init there is no mouse and the event is dropped, whereas a key event in that state
    // halts in getKey.
    if (!m_pMouse)
        return;
    CControlButton& record = m_pMouse->getButton(button);
    if (pressed)
        record.press();
    else
        record.release();
}

void CTAVInputManager::setPointerPosition(tINT32 x, tINT32 y)
{
    if (m_pMouse)
        m_pMouse->setPointerPosition(x, y);
}

tINT32 CTAVInputManager::isKeyHeld(const tavInputKeyCode& key)
{
    // Reads the snapshot and not the driver key, so the answer stays the same between two updates.
    // Before the first update every key reads as up.
    return m_KeyboardSnapshot.getKey(key).isDown();
}

tINT32 CTAVInputManager::isKeyUp(const tavInputKeyCode& key)
{
    return m_KeyboardSnapshot.getKey(key).isUp();
}

tINT32 CTAVInputManager::wasKeyPressed(const tavInputKeyCode& key)
{
    return m_KeyboardSnapshot.getKey(key).hasPressedEdge();
}

tINT32 CTAVInputManager::wasKeyReleased(const tavInputKeyCode& key)
{
    return m_KeyboardSnapshot.getKey(key).hasReleasedEdge();
}

tINT32 CTAVInputManager::getHeldKeyBits(tUINT32 bits[8])
{
    // Cleared first because the loop below only sets bits. The layout is the one setKeysFromBits
    // takes.
    for (int word = 0; word < 8; ++word)
        bits[word] = 0;
    for (int k = 0; k < CControllerKeyboard::eKeyCount; ++k)
    {
        if (m_KeyboardSnapshot.getKey(static_cast<tavInputKeyCode>(k)).isDown())
            bits[k / 32] |= 1u << (k % 32);
    }
    // The number of words written.
    return 8;
}

tINT32 CTAVInputManager::isMouseButtonHeld(const tavMouseButton& button)
{
    return m_MouseSnapshot.getButton(button).isDown();
}

tINT32 CTAVInputManager::isMouseButtonUp(const tavMouseButton& button)
{
    return m_MouseSnapshot.getButton(button).isUp();
}

tINT32 CTAVInputManager::wasMouseButtonPressed(const tavMouseButton& button)
{
    return m_MouseSnapshot.getButton(button).hasPressedEdge();
}

tINT32 CTAVInputManager::wasMouseButtonReleased(const tavMouseButton& button)
{
    return m_MouseSnapshot.getButton(button).hasReleasedEdge();
}

tINT32 CTAVInputManager::getPointerX()
{
    return m_MouseSnapshot.getPointerX();
}

tINT32 CTAVInputManager::getPointerY()
{
    return m_MouseSnapshot.getPointerY();
}

void CTAVInputManager::bindKey(tavInputAction action, tavInputKeyCode key)
{
    // Points into the snapshot, a member of the manager, so the binding stays valid for the
    // manager's life and sees each update without being renewed. It also works before init. The 0
    // to 1 ranges match the key's own two values.
    InputControlDesc desc = {&m_KeyboardSnapshot.getKey(key), 0, 0.0f, 1.0f, 0.0f, 1.0f};
    addBinding(action, desc);
}

void CTAVInputManager::bindKeys(const tUINT32* pairs, tUINT32 count)
{
    // Pair 1 is read from words 2 and 3. The cast keeps only the low eight bits of the key word.
    for (tUINT32 i = 0; i < count; ++i)
        bindKey(pairs[2 * i], static_cast<tavInputKeyCode>(pairs[2 * i + 1]));
}

// The control is referenced, not owned, and must outlive the binding. Duplicates are stored as
// they come, and the result is 1 in all cases.
tINT32 CTAVInputManager::addBinding(tavInputAction action, const InputControlDesc& desc)
{
    m_Bindings.push_back(InputBinding{action, desc});
    return 1;
}

tINT32 CTAVInputManager::addBindingByName(const char* name, const InputControlDesc& desc)
{
    return addBinding(tavCRC32(name), desc);
}

// The member pointer names a virtual function, so the call reaches the button's or the stick's own
// version. Edges belong to controls, not actions: with two keys on one action, pressing the second
// while the first is held reports another press.
tINT32 CTAVInputManager::anyBinding(tavInputAction action, tControlQuery query)
{
    for (const InputBinding& binding : m_Bindings)
    {
        if (binding.action == action && binding.desc.control && (binding.desc.control->*query)(binding.desc))
            return 1;
    }
    return 0;
}

tINT32 CTAVInputManager::isActionHeld(tavInputAction action)
{
    return anyBinding(action, &CControlCommand::isHeld);
}

tINT32 CTAVInputManager::isActionHeldByName(const char* name)
{
    return isActionHeld(tavCRC32(name));
}

tINT32 CTAVInputManager::wasActionPressed(tavInputAction action)
{
    return anyBinding(action, &CControlCommand::wasPressed);
}

tINT32 CTAVInputManager::wasActionReleased(tavInputAction action)
{
    return anyBinding(action, &CControlCommand::wasReleased);
}

tFLOAT32 CTAVInputManager::getActionValue(tavInputAction action)
{
    for (InputBinding& binding : m_Bindings)
    {
        if (binding.action != action || !binding.desc.control)
            continue;
        tFLOAT32 value = binding.desc.control->getValue(binding.desc);
        // Bindings are tried in the order they were added. An idle key bound with the 0 to 1
        // ranges gives way to a stick bound after it, while a held key hides that stick.
        if (value != 0.0f)
            return value;
    }
    return 0.0f;
}

tFLOAT32 CTAVInputManager::getActionValueByName(const char* name)
{
    return getActionValue(tavCRC32(name));
}

void CTAVInputManager::clearBindings()
{
    m_Bindings.clear();
}

CTAVInputManager::CControllerJoypad* CTAVInputManager::findJoypad(tINT32 id)
{
    // Ids 0-3 are pads, 4-7 player slots.
    const tINT32 kPadIds = 4;
    const tINT32 kControllerIds = 8;
    tINT32 pad = id;
    if (id >= kPadIds && id < kControllerIds)
    {
        tUINT32 slot = static_cast<tUINT32>(id - kPadIds);
        // The assignment table has one entry per pad, so this check also keeps the index in
        // bounds. With two pads, id 5 is slot 1 and passes, while id 6 is slot 2 and gives null.
        if (slot >= m_uPadCount)
            return nullptr;
        pad = static_cast<tINT32>(m_PadAssignment[slot]);
    }
    // Ids of 8 and above skip the slot branch and arrive here unchanged; the kPadIds limit rejects
    // them even if a manager reports more than eight pads.
    if (pad < 0 || pad >= kPadIds || static_cast<tUINT32>(pad) >= m_uPadCount)
        return nullptr;
    return m_SnapshotJoypads[pad].get();
}

CTAVInputManager::CControllerJoypad* CTAVInputManager::getController(tINT32 id)
{
    CControllerJoypad* joypad = findJoypad(id);
    if (!joypad)
        tavFatal(tavLogGet(), "There is no such controller as %d", id);
    return joypad;
}

CTAVInputManager::CControllerJoypad* CTAVInputManager::getJoypad(tINT32 id)
{
    return getController(id);
}

CTAVInputManager::CControlButton* CTAVInputManager::getButton(tINT32 controller, tINT32 button)
{
    // A bad id halts in this call, so the pad is used below without a null check. The button
    // belongs to the snapshot pad, and the next update copies the driver's record over it.
    CControllerJoypad* joypad = getController(controller);
    if (button < 0 || button >= CControllerJoypad::eButtonCount)
        tavFatal(tavLogGet(), "There is no such button as %d on controller %d", button, controller);
    return &joypad->getButton(static_cast<tUINT32>(button));
}

// Despite its name, axis picks one of the six sticks, each of which has both an x and a y. Which
// of the two a binding reads is set by the axis field of its InputControlDesc.
CTAVInputManager::CControlStick* CTAVInputManager::getStick(tINT32 controller, tINT32 axis)
{
    CControllerJoypad* joypad = getController(controller);
    if (axis < 0 || axis >= CControllerJoypad::eStickCount)
        tavFatal(tavLogGet(), "There is no such stick axis as %d on controller %d", axis, controller);
    return &joypad->getStick(static_cast<tUINT32>(axis));
}

CTAVInputManager::CKeyboardKey* CTAVInputManager::getKey(const tavInputKeyCode& key)
{
    // Null until init has made the keyboard. The key itself needs no range check, as an eight-bit
    // code cannot go past the 256 records.
    if (!m_pKeyboard)
        tavFatal(tavLogGet(), "There is no such key  %d", key);
    return &m_pKeyboard->getKey(key);
}
