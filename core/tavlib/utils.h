// The chief header of shared utilities.
#pragma once

#include "core/helpers/tavlog.h"
#include "core/tavlib/types.h"
#include "core/tavlib/mathutils.h"
#include "core/tavlib/matrix.h"
