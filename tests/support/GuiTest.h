// Base fixture of the tests that open windows: an application object titled "PELK" with COM
// started, as the program has it.
#pragma once

#include "tests/support/MessagePump.h"
#include "winui/forms/Application.h"

#include <gtest/gtest.h>

#include <memory>

class TGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FApplication = std::make_unique<TApplication>();
        FApplication->Initialize();
        FApplication->SetTitle("PELK");
    }
    void TearDown() override { FApplication.reset(); }

    // Changes the window's outer size by dx, dy, as dragging its frame does.
    static void Resize(HWND window, int dx, int dy) {
        RECT bounds;
        GetWindowRect(window, &bounds);
        SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left + dx, bounds.bottom - bounds.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages();
    }

  private:
    std::unique_ptr<TApplication> FApplication;
};
