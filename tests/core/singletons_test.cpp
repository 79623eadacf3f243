/*
 * Checks at compile time that none of the listed singleton classes can be copied, so a class that
 * becomes copyable stops the build instead of failing a run.
 */
#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/gametimer.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "core/platform/hwplatform.h"
#include "core/settings/configuration.h"
#include "core/threading/thread.h"
#include "core/time/hightimer.h"
#include "core/xml/xmlparser.h"
#include "filesystem/filesys.h"
#include "game/scenario.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture_animation.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "input/inputmanager.h"
#include "network/netmanager.h"
#include "utils/imagelib/bmpparser.h"
#include "utils/imagelib/imageloader.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{
// A copy of a singleton would free what the singleton owns a second time.
template <typename... Singleton> constexpr bool noneCopyable()
{
    // The fold joins the types with &&, and each type needs both traits to be false. A class that
    // blocks copy construction but still allows copy assignment makes the whole result false. An
    // empty list would give true.
    return ((!std::is_copy_constructible_v<Singleton> && !std::is_copy_assignable_v<Singleton>) && ...);
}
} // namespace

TEST(SingletonTest, OwningSingletonsCannotBeCopied)
{
    static_assert(noneCopyable<CTAVAudioEngine, CTAVGameEngine, CGameTimer, CTAVHappening, CTAVManagementEngine,
                               CHardwarePlatform, CConfiguration, CTAVThreadManager, CHighTimer, CXMLParser,
                               CTAVFileSystem, CTAVScenarioManager, CTAVDrawSurfaceManager, CTAVFontManager,
                               CTAVGraphicsEngine, CTAVTextureAnimationManager, CTAVTextureManager, CTAVGUI,
                               CTAVInputManager, NetManager, CImageLoader, CBMPParser, CPNGParser, CTGAParser>());
    // The static_assert is settled once this compiles, so the running test has nothing left to
    // compare and only reports that it was reached.
    SUCCEED();
}
