/*
 * A page is created as a container window with WS_VISIBLE removed from its parameters, and it
 * tells its page control whenever its caption, the tab text, changes.
 */
#include "winui/controls/TabSheet.h"

#include "winui/controls/PageControl.h"
#include "winui/controls/Panel.h"

void TTabSheet::CreateParams(TCreateParams& params) const {
    ContainerParams(params);
    params.Style &= ~static_cast<DWORD>(WS_VISIBLE);
}

void TTabSheet::CaptionChanged() {
    if (auto* pages = dynamic_cast<TPageControl*>(Parent()))
        pages->UpdateTab(this);
}
