// COM initialised in a single-threaded apartment for the lifetime of the object, as the
// program's start-up does for its user-interface thread.
#pragma once

#include <objbase.h>

class TComApartment {
  public:
    TComApartment() : FInitialized(SUCCEEDED(CoInitialize(nullptr))) {}
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;
    ~TComApartment() {
        if (FInitialized)
            CoUninitialize();
    }

  private:
    bool FInitialized;
};
