/*
 * A tab sheet window that is created hidden, and that passes its caption changes on to a parent
 * page control's tab.
 */
#include "TabSheet.h"

#include "PageControl.h"
#include "Panel.h"

void TTabSheet::CreateParams(TCreateParams& params) const {
    ContainerParams(params);
    params.Style &= ~static_cast<DWORD>(WS_VISIBLE);
}

void TTabSheet::CaptionChanged() {
    if (auto* pages = dynamic_cast<TPageControl*>(Parent()))
        pages->UpdateTab(this);
}
