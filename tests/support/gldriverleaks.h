// Mesa's GL driver keeps some blocks until the process ends and is unloaded
// before the leak check runs, which then reports them with stacks that name
// no module. Kept loaded, the driver is named, and the suppression below
// passes its blocks while leaks of our own are still found. Include this in
// one source of a test program and call tavKeepGLDriverLoaded once a context
// exists.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

extern "C" __attribute__((used)) inline const char* __lsan_default_suppressions()
{
    return "leak:_dri.so\nleak:libgallium\n";
}

inline void tavKeepGLDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
