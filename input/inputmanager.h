// The engine's input singleton. The window layer hands it raw key, button and
// pointer events as they arrive; once a frame `update` turns them into a
// snapshot with per-frame edges, and every query of the frame reads that
// snapshot. Action bindings let game code ask for an action instead of a key.
#pragma once

#include "core/settings/configuration.h"
#include "core/tavlib/types.h"

#include <memory>
#include <vector>

class CTAVRumbleDevice;

// Key codes 0-255, letters in upper case.
typedef tUINT8 tavInputKeyCode;
// 0 left, 1 right, 2 middle; eight button records exist.
typedef tINT32 tavMouseButton;
// A number chosen by the game or the CRC-32 of an action name.
typedef tUINT32 tavInputAction;

class CTAVInputManager
{
public:
    class CControlCommand;

    // One bound control and the response curve its value goes through.
    struct InputControlDesc
    {
        CControlCommand* control;
        tINT32 axis; // sticks only: 0 x, 1 y
        tFLOAT32 inputMin;
        tFLOAT32 inputMax;
        tFLOAT32 outputMin;
        tFLOAT32 outputMax;
    };

    struct InputBinding
    {
        tavInputAction action;
        InputControlDesc desc;
    };

    class CControlCommand
    {
    public:
        virtual ~CControlCommand() {}
        virtual tINT32 wasPressed(const InputControlDesc& desc) = 0;
        virtual tINT32 wasReleased(const InputControlDesc& desc) = 0;
        virtual tINT32 isHeld(const InputControlDesc& desc) = 0;
        virtual tFLOAT32 getValue(const InputControlDesc& desc) = 0;
    };

    // A digital control: its edges, its state and its key repeat.
    class CControlButton : public CControlCommand
    {
    public:
        CControlButton();

        tINT32 wasPressed(const InputControlDesc& desc) override;
        tINT32 wasReleased(const InputControlDesc& desc) override;
        tINT32 isHeld(const InputControlDesc& desc) override;
        tFLOAT32 getValue(const InputControlDesc& desc) override;

        tINT32 hasPressedEdge() const { return m_iPressed; }
        tINT32 hasReleasedEdge() const { return m_iReleased; }
        tINT32 isDown() const { return m_iHeld; }
        tINT32 isUp() const { return m_iUp; }

        void reset();
        // Conditional transitions: a press of a control already down and a
        // release of one already up give no edge.
        void press();
        void release();
        // Unconditional transitions, one per key event of the window layer.
        void keyDown();
        void keyUp();
        // The per-frame step after the snapshot was taken: edges end, a held
        // control may repeat.
        void advance(tFLOAT32 frameTime);
        void clearEdges();
        void setRepeat(tFLOAT32 delay, tFLOAT32 rate);

    private:
        void applyRelease(tINT32 releasedEdge);

        tINT32 m_iPressed;
        tINT32 m_iReleased;
        tINT32 m_iHeld;
        tINT32 m_iUp;
        tFLOAT32 m_fRepeatDelay;
        tFLOAT32 m_fRepeatRate;
        tINT32 m_iFirstRepeat;
        tFLOAT32 m_fRepeatTimer;
        // A press that no snapshot has taken yet; a release arriving before
        // the snapshot waits one frame, so that a quick tap shows both edges.
        tINT32 m_iPressUnseen;
        tINT32 m_iReleasePending;
    };

    class CKeyboardKey : public CControlButton
    {
    };

    // One two-axis analogue control with a dead zone, a range and a clamp.
    class CControlStick : public CControlCommand
    {
    public:
        CControlStick();

        tINT32 wasPressed(const InputControlDesc& desc) override;
        tINT32 wasReleased(const InputControlDesc& desc) override;
        // Held while the described axis is beyond 0.8 in the positive direction.
        tINT32 isHeld(const InputControlDesc& desc) override;
        tFLOAT32 getValue(const InputControlDesc& desc) override;

        void setValue(tFLOAT32 x, tFLOAT32 y);
        void setRange(tFLOAT32 rangeX, tFLOAT32 rangeY);
        void setRangeUniform(tFLOAT32 range);
        void setDeadZone(tFLOAT32 deadZone);
        void setClampX(tFLOAT32 minimum, tFLOAT32 maximum);
        void setClampY(tFLOAT32 minimum, tFLOAT32 maximum);
        void clear();

        tFLOAT32 getX() const { return m_X.value; }
        tFLOAT32 getY() const { return m_Y.value; }
        tFLOAT32 getRawX() const { return m_X.raw; }
        tFLOAT32 getRawY() const { return m_Y.raw; }

    private:
        struct Axis
        {
            tFLOAT32 value;
            tFLOAT32 raw;
            tFLOAT32 normalisedDeadZone; // the dead zone over the range
            tFLOAT32 range;
            tFLOAT32 divisor;
            tFLOAT32 minimum;
            tFLOAT32 maximum;

            void setValue(tFLOAT32 given);
            void setRange(tFLOAT32 newRange);
            void setDeadZone(tFLOAT32 deadZone);
        };

        const Axis* describedAxis(const InputControlDesc& desc) const;

        Axis m_X;
        Axis m_Y;
    };

    class CControllerKeyboard
    {
    public:
        enum
        {
            eKeyCount = 256
        };

        virtual ~CControllerKeyboard() {}
        virtual void reset();
        // A rate of exactly -1.0 means the same as the delay.
        virtual void setRepeat(tFLOAT32 delay, tFLOAT32 rate);
        virtual void update(tFLOAT32 frameTime, CControllerKeyboard& snapshot);
        virtual tINT32 isConnected() { return 1; }

        CKeyboardKey& getKey(tavInputKeyCode key) { return m_Keys[key]; }

    private:
        CKeyboardKey m_Keys[eKeyCount];
    };

    class CControllerMouse
    {
    public:
        enum
        {
            eButtonCount = 8
        };

        CControllerMouse() : m_iPointerX(0), m_iPointerY(0) {}
        virtual ~CControllerMouse() {}
        virtual void reset();
        virtual void update(tFLOAT32 frameTime, CControllerMouse& snapshot);
        virtual tINT32 isConnected() { return 1; }

        // The button number is clamped to the eight records.
        CControlButton& getButton(tavMouseButton button);
        void setPointerPosition(tINT32 x, tINT32 y);
        tINT32 getPointerX() const { return m_iPointerX; }
        tINT32 getPointerY() const { return m_iPointerY; }

    private:
        tINT32 m_iPointerX;
        tINT32 m_iPointerY;
        CControlButton m_Buttons[eButtonCount];
    };

    // A joypad of 32 buttons and 6 sticks. The parameter table is the pad's
    // own settings store for games.
    class CControllerJoypad : public CTAVParameters
    {
    public:
        enum
        {
            eButtonCount = 32,
            eStickCount = 6
        };

        // Makes the pad's own rumble device; the pad index is not kept.
        explicit CControllerJoypad(tUINT32 index);
        CControllerJoypad(const CControllerJoypad&) = delete;
        CControllerJoypad& operator=(const CControllerJoypad&) = delete;

        virtual ~CControllerJoypad();
        virtual void reset();
        // Disconnecting also stops the rumble.
        virtual void setConnected(tINT32 flag);
        virtual void update(tFLOAT32 frameTime, CControllerJoypad& snapshot);
        virtual tINT32 isPresent() { return m_iPresent; }
        virtual tINT32 isConnected() { return m_iConnected; }
        virtual void setRumbleMode(tINT32 mode);
        virtual void stopRumble();

        void setPresent(tINT32 flag) { m_iPresent = flag; }
        CControlButton& getButton(tUINT32 button) { return m_Buttons[button]; }
        CControlStick& getStick(tUINT32 stick) { return m_Sticks[stick]; }
        CTAVRumbleDevice* getRumbleDevice() { return m_pRumble; }
        // A word for the game; the input manager never reads it.
        tUINTPTR getUserWord() const { return m_UserWord; }
        void setUserWord(tUINTPTR word) { m_UserWord = word; }
        void clearButtonEdges();

    protected:
        // Leaves the rumble device to the derived driver.
        CControllerJoypad();
        // Takes ownership.
        void setRumbleDevice(CTAVRumbleDevice* rumble);

    private:
        tINT32 m_iPresent;
        CControlButton m_Buttons[eButtonCount];
        CControlStick m_Sticks[eStickCount];
        CTAVRumbleDevice* m_pRumble;
        tUINTPTR m_UserWord;
        tINT32 m_iConnected;
    };

    // With an instance, installs it (not initialised here); with none, makes
    // and initialises a plain manager.
    static CTAVInputManager* create(CTAVInputManager* instance = nullptr);
    static CTAVInputManager* get();
    static void destroy();

    CTAVInputManager();
    CTAVInputManager(const CTAVInputManager&) = delete;
    CTAVInputManager& operator=(const CTAVInputManager&) = delete;
    virtual ~CTAVInputManager();

    virtual void init();
    virtual void resetControllers();
    virtual void enable() { m_iEnabled = 1; }
    virtual void disable() { m_iEnabled = 0; }
    virtual tINT32 isEnabled() { return m_iEnabled; }
    virtual void resetPadAssignment();
    virtual tINT32 getInputDriverId() { return 1; }
    virtual tUINT32 getPadCount() { return 2; }
    virtual CControllerJoypad* createJoypad(tUINT32 index);
    virtual CControllerKeyboard* createKeyboard();
    virtual CControllerMouse* createMouse();
    virtual void update(tFLOAT32 frameTime);
    virtual void setRumbleMode(tINT32 mode);
    virtual void stopAllRumble();

    // Entry points of the window layer and of key-state feeds.
    virtual void releaseKey(const tavInputKeyCode& key);
    virtual void pressKey(const tavInputKeyCode& key);
    virtual void keyDown(const tavInputKeyCode& key);
    virtual void keyUp(const tavInputKeyCode& key);
    // Bit k of word k/32 for key k: set runs pressKey, clear releaseKey.
    virtual void setKeysFromBits(const tUINT32 bits[8]);
    virtual void setMouseButton(tavMouseButton button, tINT32 pressed);
    virtual void setPointerPosition(tINT32 x, tINT32 y);

    // Queries of this frame's snapshot.
    virtual tINT32 isKeyHeld(const tavInputKeyCode& key);
    virtual tINT32 isKeyUp(const tavInputKeyCode& key);
    virtual tINT32 wasKeyPressed(const tavInputKeyCode& key);
    virtual tINT32 wasKeyReleased(const tavInputKeyCode& key);
    virtual tINT32 getHeldKeyBits(tUINT32 bits[8]);
    virtual tINT32 isMouseButtonHeld(const tavMouseButton& button);
    virtual tINT32 isMouseButtonUp(const tavMouseButton& button);
    virtual tINT32 wasMouseButtonPressed(const tavMouseButton& button);
    virtual tINT32 wasMouseButtonReleased(const tavMouseButton& button);
    virtual tINT32 getPointerX();
    virtual tINT32 getPointerY();

    // Bindings: one action may have many, one control may serve many actions.
    virtual void bindKey(tavInputAction action, tavInputKeyCode key);
    // `count` (action, key) pairs, that is 2 x count words.
    virtual void bindKeys(const tUINT32* pairs, tUINT32 count);
    virtual tINT32 addBinding(tavInputAction action, const InputControlDesc& desc);
    virtual tINT32 addBindingByName(const char* name, const InputControlDesc& desc);
    virtual tINT32 isActionHeld(tavInputAction action);
    virtual tINT32 isActionHeldByName(const char* name);
    virtual tINT32 wasActionPressed(tavInputAction action);
    virtual tINT32 wasActionReleased(tavInputAction action);
    // The value of the first binding whose value is not 0.0.
    virtual tFLOAT32 getActionValue(tavInputAction action);
    virtual tFLOAT32 getActionValueByName(const char* name);
    virtual void clearBindings();

    // Ids 0-3 name pads, ids 4-7 player slots through the pad assignment.
    // An id that names no controller halts.
    virtual CControllerJoypad* getController(tINT32 id);
    virtual CControllerJoypad* getJoypad(tINT32 id);
    virtual CControlButton* getButton(tINT32 controller, tINT32 button);
    virtual CControlStick* getStick(tINT32 controller, tINT32 axis);
    // The driver keyboard's record, which the events change.
    virtual CKeyboardKey* getKey(const tavInputKeyCode& key);

    // The same lookup without halting: null when the id names no controller,
    // for ids that come from data files.
    CControllerJoypad* findJoypad(tINT32 id);

protected:
    static CTAVInputManager* s_pInstance;

private:
    typedef tINT32 (CControlCommand::*tControlQuery)(const InputControlDesc&);
    tINT32 anyBinding(tavInputAction action, tControlQuery query);

    tUINT32 m_uPadCount;
    std::vector<std::unique_ptr<CControllerJoypad>> m_DriverJoypads;
    std::unique_ptr<CControllerKeyboard> m_pKeyboard;
    std::unique_ptr<CControllerMouse> m_pMouse;
    std::vector<tUINT32> m_PadAssignment;
    std::vector<InputBinding> m_Bindings;
    std::vector<std::unique_ptr<CControllerJoypad>> m_SnapshotJoypads;
    CControllerKeyboard m_KeyboardSnapshot;
    CControllerMouse m_MouseSnapshot;
    tINT32 m_iEnabled;
};
