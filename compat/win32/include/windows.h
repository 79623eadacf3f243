// Stand-in for the Windows headers: the kernel and multimedia calls that the
// engine's Windows drivers make, implemented over POSIX and Linux.
#pragma once

#include "win_types.h"
#include "win_debug.h"
#include "win_entry.h"
#include "win_handle.h"
#include "win_thread.h"
#include "win_sysinfo.h"
#include "win_perf.h"
#include "win_time.h"
#include "win_file.h"
#include "win_joystick.h"
#include "win_midi.h"
