// The GL driver that Mesa loads keeps blocks until the process ends and is
// unloaded before the leak check runs, so its blocks cannot even be named in
// a suppression. Tests that open a display make their GL calls inside this
// scope; the leak check skips what is allocated there.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

class GLDriverLeakScope
{
public:
#if defined(__SANITIZE_ADDRESS__)
    GLDriverLeakScope() { __lsan_disable(); }
    ~GLDriverLeakScope() { __lsan_enable(); }
#endif
};
