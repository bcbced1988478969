// The routines imported from one DLL, in the order the import table lists them.
#pragma once

#include "base/Collection.h"
#include "pe/ImportExportItem.h"

#include <string>

class TImportExport : public TCollection {
  public:
    TImportExport() : TCollection(&MakeCollectionItem<TImportExportItem>) {}

    TImportExportItem* AddItem() { return static_cast<TImportExportItem*>(Add()); }
    TImportExportItem* Item(int index) const { return static_cast<TImportExportItem*>(Items(index)); }

    // The DLL's name in the letters of the first descriptor that named it.
    std::string FDllName;

  protected:
    void ItemChanged(TCollectionItem* item) override;
};
