// The two warnings every engine singleton gives, with the class's own name.
#pragma once

#include "core/helpers/tavlog.h"

#define TAV_WARN_RECREATE(className) \
    TAV_LOG(eLogWarn, "Attempting to re-create the singleton, %s", className)

#define TAV_WARN_IMPLICIT_CREATE(className) \
    TAV_LOG(eLogWarn, "The '%s' singleton is being created implicitly from a get().", className)
