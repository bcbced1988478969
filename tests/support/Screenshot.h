// Saves a window's picture as a BMP file in the folder named by PELK_SCREENSHOTS.
#pragma once

#include <windows.h>

#include <string>

// Writes <folder>/<name>.bmp; returns the path, or "" when PELK_SCREENSHOTS is not set.
// Raises std::runtime_error when the picture cannot be taken or written.
std::string SaveScreenshot(HWND window, const std::string& name);

// Lets every waiting message run and repaints the window with all its children.
void PaintNow(HWND window);
