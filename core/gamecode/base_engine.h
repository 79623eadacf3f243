// The base of the engine singletons: a game object that holds scenario and
// persistent objects, forwards every frame operation to them, and can be told
// to skip a number of updates. The lists only reference their objects.
#pragma once

#include "core/gamecode/gameobject.h"

#include <vector>

class CTAVBaseEngine : public CGameObject
{
public:
    CTAVBaseEngine();
    ~CTAVBaseEngine() override;
    CTAVBaseEngine(const CTAVBaseEngine&) = delete;
    CTAVBaseEngine& operator=(const CTAVBaseEngine&) = delete;

    // Deletes the scenario objects, then the persistent ones.
    void release() override;
    void preUpdate(tFLOAT32 dt) override;
    // Own preUpdate, every object's update, own postUpdate; or, while
    // skipping, nothing but one step off the skip counter.
    void update(tFLOAT32 dt) override;
    void postUpdate(tFLOAT32 dt) override;
    void preDraw() override;
    void draw() override;
    void postDraw() override;

    // Null and objects already held are refused with 0.
    virtual tINT32 addPersistentObject(CGameObject* object);
    virtual tINT32 removePersistentObject(CGameObject* object);
    virtual void clearPersistentObjects();
    // Null is refused with 0; adding an object twice halts.
    virtual tINT32 addScenarioObject(CGameObject* ptr);
    virtual tINT32 removeScenarioObject(CGameObject* object);
    virtual void clearScenarioObjects();
    virtual void clearAllObjects();
    virtual void skipUpdates(tINT32 count);
    virtual void resetSkipUpdates();
    virtual bool isSkippingUpdates();
    virtual tINT32 hasScenarioObject(CGameObject* object);
    const std::vector<CGameObject*>& getScenarioObjects() const { return m_ScenarioObjects; }
    virtual tINT32 hasPersistentObject(CGameObject* object);
    // Release and delete each object, last registered first.
    virtual void deleteScenarioObjects();
    virtual void deletePersistentObjects();

protected:
    std::vector<CGameObject*> m_ScenarioObjects;
    std::vector<CGameObject*> m_PersistentObjects;
    tINT32 m_iSkipUpdates;
};
