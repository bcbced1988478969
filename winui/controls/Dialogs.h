// Message boxes with the application title as caption.
#pragma once

#include <windows.h>

#include <string>

// A system message box with the text and flags (MB_OK by default); returns the button's id.
int ShowMessageBox(const std::string& text, UINT flags = MB_OK);

// The confirmation box: caption "Confirm", the question-mark icon, the text (CR LF starts a new
// line), buttons "&Yes" (the default button) and "&No" (Esc presses it). Returns mrYes (6) for
// Yes, mrNo for No and mrCancel when the box is closed.
int MessageDlgConfirmation(const std::string& text);
