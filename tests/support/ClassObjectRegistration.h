// Serves a class from a class object of the test process while the object lives: COM then
// creates objects of that class through it instead of through the registered server.
#pragma once

#include <objbase.h>

#include <stdexcept>

class TClassObjectRegistration {
  public:
    TClassObjectRegistration(const CLSID& classId, IUnknown* classObject) {
        if (FAILED(CoRegisterClassObject(classId, classObject, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                         &FCookie)))
            throw std::runtime_error("cannot register a class object");
    }
    TClassObjectRegistration(const TClassObjectRegistration&) = delete;
    TClassObjectRegistration& operator=(const TClassObjectRegistration&) = delete;
    ~TClassObjectRegistration() { CoRevokeClassObject(FCookie); }

  private:
    DWORD FCookie = 0;
};
