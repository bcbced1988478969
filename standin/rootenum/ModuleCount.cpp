/*
 * Counts module references, changing and reading them only through interlocked calls so threads
 * can share the count.
 */
#include "standin/rootenum/ModuleCount.h"

#include <windows.h>

namespace {
LONG ModuleReferences = 0;
}

void ModuleAddRef() {
    InterlockedIncrement(&ModuleReferences);
}
void ModuleRelease() {
    InterlockedDecrement(&ModuleReferences);
}
bool ModuleInUse() {
    return InterlockedCompareExchange(&ModuleReferences, 0, 0) != 0;
}
