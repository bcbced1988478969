// The count of live objects and server locks that decides whether the DLL may be unloaded.
#pragma once

void ModuleAddRef();
void ModuleRelease();
bool ModuleInUse();

// Counts one live object for as long as it exists.
class TModuleReference {
  public:
    TModuleReference() { ModuleAddRef(); }
    TModuleReference(const TModuleReference&) = delete;
    TModuleReference& operator=(const TModuleReference&) = delete;
    ~TModuleReference() { ModuleRelease(); }
};
