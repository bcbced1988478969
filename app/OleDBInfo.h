// What the provider page shows of one OLE DB provider; owned by its tree node.
#pragma once

#include "base/TObject.h"

#include <cstdint>
#include <string>

class TOleDBInfo : public TObject {
  public:
    std::string FDescription;
    std::string FProgID;
    std::string FInprocServer;
    std::string FDllVersion;
    // The class id text exactly as the enumerator gave it.
    std::string FClsid;
    std::int32_t FServices = 0;
    std::string FPoolTimeout;
    std::string FSourceName;
};
