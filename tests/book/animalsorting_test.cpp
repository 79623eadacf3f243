// The animal sorting game on its generated page "book/3": spawn timing, the
// walk, picking up and carrying, the verdicts and their scores, the end by
// ten points or by the fifth life, and an animal judged without animations.
#include "book_support.h"

#include "core/crc/crc32.h"
#include "core/tavlib/random.h"
#include "graphics/texture.h"
#include "filesystem/file.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"
#include "utils/guidesign/guidesignwriter.h"
#include "worlds/book/animalsorting.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace
{
// The tests turn seconds into frames with this step: at 60 updates a second, a wait of 2.5 s is
// 150 frames.
const tFLOAT32 kStep = 1.0f / 60.0f;
// 1800 frames are 30 s of game time. Loops bounded by it end with a failed check, not a hang, when
// the awaited state does not come.
const tINT32 kMaxFrames = 60 * 30;

class AnimalSortingTest : public MicroGameTest
{
protected:
    // Reseeding before each test makes the spawns independent of which tests ran earlier. The
    // generator is global, so without this the kinds and lanes would depend on test order.
    void SetUp() override
    {
        MicroGameTest::SetUp();
        usePNGParser();
        tavRandomSeed(12345, 65435, 34221, 12345);
    }

    // Through the help screen into play, without a step of play time.
    static void startPlaying(Game_World_AnimalSorting& game)
    {
        // The first update loads the page and brings up the help screen; the press below then has
        // something to dismiss.
        game.update(kStep);
        ASSERT_EQ(MicroGameBase::eStateHelp, game.getState());
        pointAt(8, 760);
        setLeftButton(true, true);
        // A zero step lets the game see the press without advancing its spawn timer. The first
        // animal can then be expected in exactly the first timed frame after this helper.
        game.update(0.0f);
        ASSERT_EQ(MicroGameBase::eStatePlaying, game.getState());
        // The button is released before play goes on, so the next frame does not take the same
        // press for an attempt to pick up an animal.
        setLeftButton(false, false);
    }

    // Writes straight into the global pointer state. The game notices the new place at its next
    // update, so every move needs an update after it before anything is checked.
    static void pointAt(tINT32 x, tINT32 y)
    {
        tavPointerState.m_iX = x;
        tavPointerState.m_iY = y;
    }

    // Returns a snapshot of the animals walking right now. nextWalker compares two of these to
    // find the one that has just set out.
    static std::set<Animal*> walkers(const Game_World_AnimalSorting& game)
    {
        std::set<Animal*> walking;
        for (tINT32 i = 0; i < Game_World_AnimalSorting::kAnimals; ++i)
            if (game.getAnimal(i)->getState() == Animal::eWalk)
                walking.insert(game.getAnimal(i));
        return walking;
    }

    // Plays frames until an animal starts walking; null when none does.
    static Animal* nextWalker(Game_World_AnimalSorting& game, tINT32* frames = nullptr)
    {
        // Counting from 1 makes the reported number the updates run by this call, including the
        // one in which the walk began. A walk starting in the very first update gives 1.
        for (tINT32 frame = 1; frame < kMaxFrames; ++frame)
        {
            // The snapshot is taken anew before each update, so an animal already under way is not
            // returned as a new one. If two set out in one frame, the set's order decides which is
            // returned.
            const std::set<Animal*> before = walkers(game);
            game.update(kStep);
            for (Animal* animal : walkers(game))
                if (!before.count(animal))
                {
                    // Written only when a walker is found; after a null result the caller's number
                    // still holds its old value.
                    if (frames)
                        *frames = frame;
                    return animal;
                }
        }
        return nullptr;
    }

    // Kind 0 belongs to "d1" and kind 1 to "d2". The widget is used without a null check, so the
    // page must have both pens.
    static tavRect pen(const Game_World_AnimalSorting& game, tINT32 kind)
    {
        tavRect rect;
        game.findGameWidget(kind == 0 ? "d1" : "d2")->getRect(rect);
        return rect;
    }

    // Picks the animal up 10 pixels inside its corner, carries it until its
    // top-left lies on the point, lets go and plays until it is judged.
    static void carry(Game_World_AnimalSorting& game, Animal* animal, tINT32 x, tINT32 y, tINT32 holdFrames = 1)
    {
        // The pointer grips the animal 10 pixels in from its top-left on both axes, with its
        // fractional position cut to whole pixels first.
        pointAt(static_cast<tINT32>(animal->getPosition().x) + 10, static_cast<tINT32>(animal->getPosition().y) + 10);
        setLeftButton(true, true);
        // Pick-up takes one update with the press in it. The assertion on the next line also makes
        // sure that this animal was taken, and not another one near the pointer.
        game.update(kStep);
        ASSERT_EQ(animal, game.getCarried());
        EXPECT_EQ(Animal::eCarried, animal->getState());
        // The same 10 pixels are added as at the pick-up, so they cancel out: for x = 400 the
        // pointer goes to 410 and the corner to 400.
        pointAt(x + 10, y + 10);
        // The flags differ between the press, which is true and true, the hold, which is false and
        // true, and the release, which is false and false.
        setLeftButton(false, true);
        // holdFrames must be at least 1. With 0 the animal would not have followed the pointer
        // yet, and the position checks below would see the old place.
        for (tINT32 frame = 0; frame < holdFrames; ++frame)
            game.update(kStep);
        EXPECT_FLOAT_EQ(static_cast<tFLOAT32>(x), animal->getPosition().x);
        EXPECT_FLOAT_EQ(static_cast<tFLOAT32>(y), animal->getPosition().y);
        // The pointer stays where it is during the release, so the animal is dropped exactly at
        // the position just checked.
        setLeftButton(false, false);
        game.update(kStep);
        EXPECT_EQ(nullptr, game.getCarried());
        tINT32 frames = 0;
        for (; frames < kMaxFrames && animal->getState() == Animal::eDropped; ++frames)
            game.update(kStep);
        // The loop above also stops at its frame limit; this check tells a verdict from a
        // time-out.
        ASSERT_NE(Animal::eDropped, animal->getState()) << "a dropped animal is judged";
        // "dropped" runs 0.15 + 0.15 s; the end of the carried loop seen
        // just before the drop is not its end.
        if (game.getAnimationSet())
        {
            // 0.3 s are 18 frames. The bound is one lower because the update that handled the
            // release ran before the counting began.
            EXPECT_GE(frames, 17) << "judged before its landing was seen";
        }
    }

    // Into the middle of the pen of the kind.
    static void carryToPen(Game_World_AnimalSorting& game, Animal* animal, tINT32 kind, tINT32 holdFrames = 1)
    {
        const tavRect rect = pen(game, kind);
        // 60 and 48 are half of the 120 x 96 picture, so the animal sits centred. For a pen from
        // (0, 500) to (200, 600) the centre is (100, 550) and the corner lands on (40, 502), still
        // inside, which matters because the corner decides the verdict.
        carry(game, animal, (rect.left + rect.right) / 2 - 60, (rect.top + rect.bottom) / 2 - 48, holdFrames);
    }

    // The list of played sounds keeps growing during a test. Where only a later part counts, the
    // test clears it first.
    tINT32 timesPlayed(const char* name) const
    {
        tINT32 count = 0;
        for (const std::string& played : audio()->m_Played)
            count += played == name ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F(AnimalSortingTest, TheGeneratedPageHasEverythingTheGameLooksUp)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    game.update(kStep);
    EXPECT_EQ(5, game.getLives());
    EXPECT_EQ(0, game.getScore());
    for (tINT32 kind = 0; kind < 2; ++kind)
    {
        CTAVTexture* texture = game.getKindTexture(kind);
        ASSERT_NE(nullptr, texture) << kind;
        EXPECT_EQ(16u, texture->getNumRegions());
        EXPECT_EQ(120, texture->getRegionPixelSize(0).x);
        EXPECT_EQ(96, texture->getRegionPixelSize(0).y);
    }
    CTAVTextureAnimationData* set = game.getAnimationSet();
    ASSERT_NE(nullptr, set);
    // The flag marks the animations whose end the game has to notice before it moves an animal on.
    // A looping mode there would leave the animal waiting.
    struct Wanted
    {
        const char* name;
        bool once;
    } wanted[] = {{"walk", false}, {"carried", false}, {"dropped", true}, {"idle", false},
                  {"win", true},   {"drown", true},    {"fail", true}};
    for (const Wanted& w : wanted)
    {
        SCOPED_TRACE(w.name);
        tavTextureAnimation* animation = set->findAnimationByName(w.name);
        ASSERT_NE(nullptr, animation);
        ASSERT_FALSE(animation->Frames.empty());
        if (w.once)
        {
            EXPECT_EQ(tavTextureAnimation::eOnceForward, animation->iMode) << "it must end to be seen ending";
        }
        for (const tavTextureAnimationFrame& frame : animation->Frames)
        {
            EXPECT_GT(frame.fDuration, 0.0f);
            // Region numbers start at 0 and the kind textures have 16 regions, so 15 is the last
            // one a frame may name.
            EXPECT_LT(frame.iRegion, 16);
        }
    }
    // The cast gives null for an asset of another class as well as for a missing one, so the
    // assertion below covers both.
    CTAVTexture* pens = dynamic_cast<CTAVTexture*>(game.getDesign()->findAssetData("t1"));
    ASSERT_NE(nullptr, pens);
    EXPECT_GE(pens->getNumRegions(), 2u);
    for (const char* name : {"s0", "s3", "t0", "t3", "d1", "d2", "m1", "m2", "score", "lives", "exit"})
        EXPECT_NE(nullptr, game.findGameWidget(name)) << name;
    EXPECT_NE(nullptr, game.getDesign()->findScreen("fg"));
    for (const char* name : {"drop", "pickup", "splash", "CGameAssets::m_pSoundGood", "CGameAssets::m_pSoundSuperGood",
                             "CGameAssets::m_pSoundSuperBad", "winsfx", "failsfx"})
        EXPECT_NE(nullptr, audio()->findSample(name)) << name;
}

TEST_F(AnimalSortingTest, TheFirstAnimalWalksInTheFirstPlayingFrameAndTheNextTwoAndAHalfSecondsLater)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    startPlaying(game);
    EXPECT_TRUE(walkers(game).empty()) << "no play time yet";
    tINT32 frames = 0;
    Animal* first = nextWalker(game, &frames);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, frames);
    tavPoint2i start;
    first->getStartWidget()->getPosition(start);
    EXPECT_FLOAT_EQ(static_cast<tFLOAT32>(start.x), first->getPosition().x) << "it starts at its s point";

    // The count starts again with this call, so it measures the gap between the two spawns and not
    // the time since play began.
    ASSERT_NE(nullptr, nextWalker(game, &frames));
    // 0.4 a second reaches the threshold after 2.5 s; the sum of steps may
    // need one more frame to pass it.
    EXPECT_GE(frames, 150);
    EXPECT_LE(frames, 151);
}

TEST_F(AnimalSortingTest, AnAnimalLeftAloneWalksIntoTheWaterAfterItsWalkAndCostsALife)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    startPlaying(game);
    Animal* animal = nextWalker(game);
    ASSERT_NE(nullptr, animal);
    // Starts at 1 because nextWalker has already run the update in which the walk began.
    tINT32 frames = 1;
    while (animal->getState() == Animal::eWalk && frames < kMaxFrames)
    {
        game.update(kStep);
        ++frames;
    }
    // The walk lasts 1 / 0.7 s: 85.7 frames.
    EXPECT_GE(frames, 85);
    EXPECT_LE(frames, 87);
    EXPECT_EQ(Animal::eFail, animal->getState());
    // A wrong drop ends in eFail too. The flag and the "drown" animation below show that it was
    // the walk into the water that failed this animal.
    EXPECT_EQ(1, animal->hasWalkedIn());
    EXPECT_EQ(tavCRC32("drown"), animal->getPlayer().getAnimation()->iID);
    EXPECT_EQ(4, game.getLives());
    EXPECT_EQ(1, timesPlayed("CGameAssets::m_pSoundSuperBad"));
    for (tINT32 frame = 0; frame < kMaxFrames && animal->getState() == Animal::eFail; ++frame)
        game.update(kStep);
    EXPECT_EQ(Animal::eInactive, animal->getState()) << "it leaves once its animation ends";
}

TEST_F(AnimalSortingTest, TheVerdictGoesByTheTopLeftCornerOfTheDrop)
{
    mountGeneratedPage("book/3");
    // The landing point is a function of the pen because the animal's kind, and with it the pen,
    // is known only after the spawn. Lambdas without captures convert to this plain function
    // pointer.
    typedef tavPoint2i (*Landing)(const tavRect& pen);
    struct Case
    {
        const char* where;
        // Where the top-left lands, against the animal's own pen.
        Landing at;
        bool right;
    } cases[] = {
        {"the pen's top-left", [](const tavRect& r) { return tavPoint2i{r.left, r.top}; }, true},
        {"the pen's last pixel, the animal mostly outside",
         [](const tavRect& r) { return tavPoint2i{r.right - 1, r.bottom - 1}; }, true},
        {"one pixel left of the pen", [](const tavRect& r) { return tavPoint2i{r.left - 1, r.top}; }, false},
        {"one pixel below the pen", [](const tavRect& r) { return tavPoint2i{r.left, r.bottom}; }, false},
        {"in the field above the pens", [](const tavRect& r) { return tavPoint2i{r.left, r.top - 200}; }, false}};
    // Each case plays a new game, so score and lives start from 0 and 5 again. The right and
    // bottom edges lie outside the pen: one from 0 to 200 has 199 as its last column.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        Game_World_AnimalSorting game;
        startPlaying(game);
        Animal* animal = nextWalker(game);
        ASSERT_NE(nullptr, animal);
        const tavPoint2i at = c.at(pen(game, animal->getKind()));
        carry(game, animal, at.x, at.y);
        EXPECT_EQ(c.right ? Animal::eIdle : Animal::eFail, animal->getState());
        EXPECT_EQ(c.right ? 1 : 0, game.getScore());
        EXPECT_EQ(c.right ? 5 : 4, game.getLives());
        EXPECT_EQ(c.right ? 1 : 0, timesPlayed("CGameAssets::m_pSoundGood"));
        EXPECT_EQ(c.right ? 0 : 1, timesPlayed("CGameAssets::m_pSoundSuperBad"));
        // The sound list belongs to the fixture and outlives the game of this case, so it is
        // emptied to keep the next case's counts at 0 or 1.
        audio()->m_Played.clear();
    }
}

// Carried for a while, the carried loop ends in some frame just before the
// drop; the dropped animation still runs whole before the verdict.
TEST_F(AnimalSortingTest, ADroppedAnimalIsJudgedOnlyWhenItsLandingHasBeenSeen)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    startPlaying(game);
    // Ten hold lengths in a row shift the moment of the drop against the carried loop. The check
    // itself is in carry, which wants at least 17 frames before the verdict.
    for (tINT32 hold = 14; hold < 24; ++hold)
    {
        SCOPED_TRACE(hold);
        // Ten right drops would otherwise add up to the winning ten points and end the game before
        // the last hold lengths are tried.
        game.setScore(0); // no win on the way
        Animal* animal = nextWalker(game);
        ASSERT_NE(nullptr, animal);
        carryToPen(game, animal, animal->getKind(), hold);
        // The state may be eIdle or eWin, as every third animal in a pen fills it, so only a
        // failure is ruled out.
        EXPECT_NE(Animal::eFail, animal->getState());
    }
}

TEST_F(AnimalSortingTest, ThreeRightDropsIntoOnePenScoreSixAndLeaveThePen)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    startPlaying(game);
    std::map<tINT32, std::vector<Animal*>> inPen;
    tINT32 drops = 0;
    tINT32 full = -1;
    // Five drops are enough at the latest: after two in each pen the fifth fills one. That scores
    // at most 5 + 3 = 8, below the ten that would end the game.
    while (full < 0 && drops < 12)
    {
        Animal* animal = nextWalker(game);
        ASSERT_NE(nullptr, animal);
        const tINT32 kind = animal->getKind();
        carryToPen(game, animal, kind);
        ++drops;
        inPen[kind].push_back(animal);
        if (inPen[kind].size() == 3)
            full = kind;
        else
            EXPECT_EQ(Animal::eIdle, animal->getState());
    }
    ASSERT_GE(full, 0);
    EXPECT_EQ(drops + 3, game.getScore()) << "one a drop and three for the full pen";
    EXPECT_EQ(0, game.getPenCount(full));
    EXPECT_EQ(1, timesPlayed("CGameAssets::m_pSoundSuperGood"));
    // The drop that fills the pen plays the "super good" sound in place of the ordinary one, hence
    // one fewer than the drops.
    EXPECT_EQ(drops - 1, timesPlayed("CGameAssets::m_pSoundGood"));
    for (Animal* animal : inPen[full])
        EXPECT_EQ(Animal::eWin, animal->getState());
    EXPECT_EQ(5, game.getLives());
}

TEST_F(AnimalSortingTest, AWrongDropIntoAPenOfTwoFailsAllThree)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    startPlaying(game);
    Animal* first = nextWalker(game);
    ASSERT_NE(nullptr, first);
    const tINT32 kind = first->getKind();
    carryToPen(game, first, kind);
    std::vector<Animal*> right = {first};
    Animal* wrong = nullptr;
    // The kinds come at random, so the loop sorts whatever walks out until the pen holds two right
    // animals and one of the other kind turns up.
    for (tINT32 drops = 0; !wrong && drops < 20; ++drops)
    {
        Animal* animal = nextWalker(game);
        ASSERT_NE(nullptr, animal);
        if (animal->getKind() == kind && right.size() < 2)
        {
            carryToPen(game, animal, kind);
            right.push_back(animal);
        }
        else if (animal->getKind() != kind && right.size() == 2)
        {
            // A drop outside the pens plays the same bad sound, so earlier ones are forgotten
            // before the drop under test. The final count of 1 then shows that three failing
            // animals share one sound.
            audio()->m_Played.clear();
            carryToPen(game, animal, kind);
            wrong = animal;
        }
        else if (animal->getKind() == kind)
            carry(game, animal, 400, 150); // out of the way of the pen under test
        else
            carryToPen(game, animal, animal->getKind());
    }
    ASSERT_NE(nullptr, wrong);
    EXPECT_EQ(Animal::eFail, wrong->getState());
    for (Animal* animal : right)
        EXPECT_EQ(Animal::eFail, animal->getState());
    EXPECT_EQ(0, game.getPenCount(kind));
    EXPECT_EQ(1, timesPlayed("CGameAssets::m_pSoundSuperBad"));
}

TEST_F(AnimalSortingTest, TheTenthPointWinsAtOnce)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    startPlaying(game);
    game.setScore(9);
    Animal* animal = nextWalker(game);
    ASSERT_NE(nullptr, animal);
    // This one right drop adds the tenth point. The game is already over when the helper returns,
    // without the ending state that the last life goes through.
    carryToPen(game, animal, animal->getKind());
    EXPECT_EQ(10, game.getScore());
    EXPECT_EQ(MicroGameBase::eStateOver, game.getState());
    ASSERT_NE(nullptr, game.getDesign()->findScreen("win"));
    EXPECT_EQ(static_cast<tavWidget*>(game.getDesign()->findScreen("win")->getFrame()), CTAVGUI::get()->getRoot());
}

TEST_F(AnimalSortingTest, TheLastLifeWaitsForTheRunningAnimationsThenFails)
{
    mountGeneratedPage("book/3");
    Game_World_AnimalSorting game;
    startPlaying(game);
    game.setLives(1);
    Animal* animal = nextWalker(game);
    ASSERT_NE(nullptr, animal);
    while (animal->getState() == Animal::eWalk)
        game.update(kStep);
    EXPECT_EQ(0, game.getLives());
    // The lives are gone but the game is not over yet: this state lasts while the animal is still
    // drowning.
    EXPECT_EQ(Game_World_AnimalSorting::eStateEnding, game.getState());
    tINT32 frames = 0;
    while (game.getState() == Game_World_AnimalSorting::eStateEnding && frames < kMaxFrames)
    {
        EXPECT_EQ(Animal::eFail, animal->getState()) << "still drowning at frame " << frames;
        game.update(kStep);
        ++frames;
    }
    // The drown animation runs 0.3 + 0.3 + 0.4 s and is seen to end a frame later.
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 63);
    EXPECT_EQ(MicroGameBase::eStateOver, game.getState());
    EXPECT_EQ(static_cast<tavWidget*>(game.getDesign()->findScreen("fail")->getFrame()), CTAVGUI::get()->getRoot());
    EXPECT_TRUE(walkers(game).empty());
    for (tINT32 i = 0; i < Game_World_AnimalSorting::kAnimals; ++i)
        EXPECT_EQ(Animal::eInactive, game.getAnimal(i)->getState());
}

TEST_F(AnimalSortingTest, TheSameSeedSendsTheSameAnimalsOut)
{
    mountGeneratedPage("book/3");
    std::vector<std::string> lanes[2];
    for (auto& run : lanes)
    {
        // SetUp has seeded already, but the first run uses up random numbers. Seeding here starts
        // both runs at the same point of the sequence.
        tavRandomSeed(12345, 65435, 34221, 12345);
        Game_World_AnimalSorting game;
        startPlaying(game);
        // Left alone, four walk into the pond before the lives run out.
        for (tINT32 i = 0; i < 4; ++i)
        {
            Animal* animal = nextWalker(game);
            ASSERT_NE(nullptr, animal);
            tavPoint2i start;
            animal->getStartWidget()->getPosition(start);
            // Kind and the start point's y identify a spawn, for example "1@200". The kind comes
            // first and is one digit, which the substr below relies on.
            run.push_back(std::to_string(animal->getKind()) + "@" + std::to_string(start.y));
        }
    }
    EXPECT_EQ(lanes[0], lanes[1]);
    std::set<std::string> kinds;
    for (const std::string& spawn : lanes[0])
        kinds.insert(spawn.substr(0, 1));
    EXPECT_EQ(2u, kinds.size()) << "both kinds come out";
}

// Without the animation set every player is stopped: a dropped animal is
// judged all the same and leaves.
TEST_F(AnimalSortingTest, WithoutAnimationsADroppedAnimalIsStillJudged)
{
    // Through the file tree, which then knows the files.
    for (const char* name : {"img1.dat", "img1.dat.png", "img2.dat", "img2.dat.png"})
    {
        // The pictures are copied byte for byte from the generated page, but its design and
        // animation set are left behind; the test builds a design of its own.
        std::ifstream in(assetFolder() + "/book/3/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CTAVFile out(std::string("/game/") + name, "w");
        ASSERT_TRUE(out.openForWrite(true));
        ASSERT_EQ(bytes.size(), out.write(bytes.data(), static_cast<tUINT32>(bytes.size())));
        ASSERT_TRUE(out.close());
    }
    tavGUIDesignData design;
    std::vector<tavGUIDesignWidgetRecord> widgets;
    // Adds a bare widget to the list. The name is stored only as its CRC, so it must be spelled
    // exactly as the game looks it up.
    auto spot = [&widgets](const std::string& name, tINT32 x, tINT32 y, tUINT32 w, tUINT32 h) {
        tavGUIDesignWidgetRecord r;
        r.id = tavCRC32(name.c_str());
        r.x = x;
        r.y = y;
        r.width = w;
        r.height = h;
        widgets.push_back(r);
    };
    // Four lanes, 100 pixels apart, run from x = 0 to x = 400 at heights 0 to 300. The pens start
    // at 500, clear of the walking animals.
    for (tINT32 lane = 0; lane < 4; ++lane)
    {
        spot("s" + std::to_string(lane), 0, 100 * lane, 1, 1);
        spot("t" + std::to_string(lane), 400, 100 * lane, 1, 1);
    }
    spot("d1", 0, 500, 200, 100);
    spot("d2", 300, 500, 200, 100);
    design.screens.push_back({tavCRC32("game"), widgets});
    ASSERT_TRUE(tavSaveGUIDesign("/game/design", design));

    Game_World_AnimalSorting game;
    game.update(kStep);
    // With no help screen in the design one update leads straight into play. startPlaying cannot
    // be used here because it insists on the help state.
    ASSERT_EQ(MicroGameBase::eStatePlaying, game.getState()) << "no help screen";
    EXPECT_EQ(nullptr, game.getAnimationSet());
    Animal* animal = nextWalker(game);
    ASSERT_NE(nullptr, animal);
    // Without an animation set carry skips its check on the landing time, so only the verdict
    // itself is required.
    carryToPen(game, animal, animal->getKind());
    EXPECT_EQ(Animal::eIdle, animal->getState());
    EXPECT_EQ(1, game.getScore());
}
