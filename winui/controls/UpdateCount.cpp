/*
 * Only the step from 0 to 1 and the step back to 0 send anything; without a handle the count still
 * changes but no message is sent.
 */
#include "winui/controls/UpdateCount.h"

#include "winui/forms/Control.h"

void TUpdateCount::Begin() {
    if (FCount++ == 0 && FControl.Handle())
        SendMessageA(FControl.Handle(), WM_SETREDRAW, FALSE, 0);
}

void TUpdateCount::End() {
    if (FCount == 0 || --FCount > 0 || !FControl.Handle())
        return;
    SendMessageA(FControl.Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FControl.Handle(), nullptr, TRUE);
}
