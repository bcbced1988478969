// One imported routine: by name with its hint, or by ordinal (then the name is empty).
#pragma once

#include "base/Collection.h"

#include <cstdint>
#include <string>

class TImportExportItem : public TCollectionItem {
  public:
    std::string FItemName;
    // The hint widened with its sign for an import by name; the ordinal (0..65535) otherwise.
    std::int32_t FHintOrdinal = 0;
};
