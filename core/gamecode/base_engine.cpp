/*
 * Keeps two lists of raw object pointers and passes each frame stage on to them, scenario objects
 * before persistent ones. update() and draw() each run their own pre and post stages, so a caller
 * drives an engine through these two calls alone. Removing or clearing drops pointers only,
 * whereas the delete methods and release() also end the objects' lives. The destructor deletes no
 * objects, so release() must come first if they are to go with the engine.
 */
#include "core/gamecode/base_engine.h"

#include "core/helpers/tavlog.h"

#include <algorithm>

namespace
{
typedef std::vector<CGameObject*> ObjectList;

bool listHolds(const ObjectList& list, CGameObject* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Erasing keeps the order of the remaining entries, which is both the update order and, reversed,
// the order of deletion.
tINT32 removeFirst(ObjectList& list, CGameObject* object)
{
    ObjectList::iterator found = std::find(list.begin(), list.end(), object);
    if (found == list.end())
        return 0;
    list.erase(found);
    return 1;
}

// Each object leaves the list before its release runs, so a release or
// destructor that unregisters objects cannot upset the walk.
void deleteLastFirst(ObjectList& list)
{
    while (!list.empty())
    {
        CGameObject* object = list.back();
        list.pop_back();
        object->release();
        delete object;
    }
}

// By index with the bound read each step: the walk stays in range even if an
// object's operation changes the list.
template <typename Operation>
void forEachObject(const ObjectList& list, Operation operation)
{
    // An object appended during the walk is still visited in the same pass.
    for (size_t i = 0; i < list.size(); ++i)
        operation(list[i]);
}
} // namespace

CTAVBaseEngine::CTAVBaseEngine() : m_iSkipUpdates(0) {}

CTAVBaseEngine::~CTAVBaseEngine() {}

void CTAVBaseEngine::release()
{
    // Persistent objects are still alive while the scenario objects release. An object must not be
    // in both lists, because each list deletes what it holds.
    deleteScenarioObjects();
    deletePersistentObjects();
}

void CTAVBaseEngine::preUpdate(tFLOAT32 dt)
{
    auto step = [dt](CGameObject* object) { object->preUpdate(dt); };
    forEachObject(m_ScenarioObjects, step);
    forEachObject(m_PersistentObjects, step);
}

void CTAVBaseEngine::update(tFLOAT32 dt)
{
    // Skipping leaves out the engine's own preUpdate and postUpdate too, but drawing goes on.
    // After skipUpdates(2) on a zero counter, two calls return here (2 to 1, 1 to 0) and the third
    // runs in full.
    if (m_iSkipUpdates != 0)
    {
        --m_iSkipUpdates;
        return;
    }
    preUpdate(dt);
    auto step = [dt](CGameObject* object) { object->update(dt); };
    forEachObject(m_ScenarioObjects, step);
    forEachObject(m_PersistentObjects, step);
    postUpdate(dt);
}

void CTAVBaseEngine::postUpdate(tFLOAT32 dt)
{
    auto step = [dt](CGameObject* object) { object->postUpdate(dt); };
    forEachObject(m_ScenarioObjects, step);
    forEachObject(m_PersistentObjects, step);
}

void CTAVBaseEngine::preDraw()
{
    auto step = [](CGameObject* object) { object->preDraw(); };
    forEachObject(m_ScenarioObjects, step);
    forEachObject(m_PersistentObjects, step);
}

void CTAVBaseEngine::draw()
{
    preDraw();
    auto step = [](CGameObject* object) { object->draw(); };
    forEachObject(m_ScenarioObjects, step);
    forEachObject(m_PersistentObjects, step);
    postDraw();
}

void CTAVBaseEngine::postDraw()
{
    auto step = [](CGameObject* object) { object->postDraw(); };
    forEachObject(m_ScenarioObjects, step);
    forEachObject(m_PersistentObjects, step);
}

tINT32 CTAVBaseEngine::addPersistentObject(CGameObject* object)
{
    // A null entry would be called next frame; a second entry would be
    // updated twice and deleted twice.
    if (!object)
        return 0;
    if (listHolds(m_PersistentObjects, object))
    {
        TAV_LOG(eLogWarn, "Persistent object %p is already registered", static_cast<void*>(object));
        return 0;
    }
    m_PersistentObjects.push_back(object);
    return 1;
}

tINT32 CTAVBaseEngine::removePersistentObject(CGameObject* object)
{
    return removeFirst(m_PersistentObjects, object);
}

void CTAVBaseEngine::clearPersistentObjects()
{
    m_PersistentObjects.clear();
}

tINT32 CTAVBaseEngine::addScenarioObject(CGameObject* ptr)
{
    if (!ptr)
        return 0;
    using std::find;
    // Keeping entries unique lets one removeFirst() call leave no pointer to the object behind.
    TAV_ASSERT(find(m_ScenarioObjects.begin(), m_ScenarioObjects.end(), ptr) == m_ScenarioObjects.end());
    m_ScenarioObjects.push_back(ptr);
    return 1;
}

tINT32 CTAVBaseEngine::removeScenarioObject(CGameObject* object)
{
    return removeFirst(m_ScenarioObjects, object);
}

void CTAVBaseEngine::clearScenarioObjects()
{
    m_ScenarioObjects.clear();
}

void CTAVBaseEngine::clearAllObjects()
{
    clearScenarioObjects();
    clearPersistentObjects();
}

// Requests add up, and a negative count takes some back: 3 followed by -1 leaves 2, while 1
// followed by -5 leaves 0.
void CTAVBaseEngine::skipUpdates(tINT32 count)
{
    // A negative count would leave the engine skipping for good.
    m_iSkipUpdates = std::max(0, m_iSkipUpdates + count);
}

void CTAVBaseEngine::resetSkipUpdates()
{
    m_iSkipUpdates = 0;
}

bool CTAVBaseEngine::isSkippingUpdates()
{
    return m_iSkipUpdates != 0;
}

tINT32 CTAVBaseEngine::hasScenarioObject(CGameObject* object)
{
    return listHolds(m_ScenarioObjects, object) ? 1 : 0;
}

tINT32 CTAVBaseEngine::hasPersistentObject(CGameObject* object)
{
    return listHolds(m_PersistentObjects, object) ? 1 : 0;
}

// Empties this engine's list only. Another engine's list that holds the same objects must forget
// them before it is walked again.
void CTAVBaseEngine::deleteScenarioObjects()
{
    deleteLastFirst(m_ScenarioObjects);
}

void CTAVBaseEngine::deletePersistentObjects()
{
    deleteLastFirst(m_PersistentObjects);
}
