#include "pe/ImportExport.h"

// Nothing depends on item changes; the hook stays empty.
void TImportExport::ItemChanged(TCollectionItem* item) {
    (void)item;
}
