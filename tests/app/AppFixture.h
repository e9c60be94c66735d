// The program on the headless backend: application titled "Setup", Form1 built from its
// layout, torn down after each test.
#pragma once

#include "app/InstallMain.h"
#include "tests/support/HeadlessSession.h"
#include "tests/support/ProgramRun.h"
#include "vcl/Application.h"
#include "vcl/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The pauses a report holds the thread for, as the virtual clock counts them.
inline constexpr unsigned long long kMessagePause = 250;
inline constexpr unsigned long long kErrorPause = 5000;

// The Start button's centre in window coordinates: the content panel's 2-pixel border,
// then the button's stored left/top and half its 60-pixel size.
inline constexpr TPoint kStartButtonCentre{2 + 6 + 30, 2 + 28 + 30};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<THeadlessSession>();
        backend = &session->Backend();
        run.emplace();
    }

    void TearDown() override {
        run.reset();
        session.reset();
    }

    // Shows the window and lets it paint, as the message loop's first turn does.
    vcl::headless::THeadlessWindow& ShowWindow() {
        Form1->Show();
        backend->ProcessPending();
        return Window();
    }

    vcl::headless::THeadlessWindow& Window() {
        auto* w = backend->FindWindow("Installiere neue Programmdateien");
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Where a control's top-left corner lies in the window.
    static TPoint At(const TControl* c) { return c->WindowOrigin(); }

    std::unique_ptr<THeadlessSession> session;
    std::optional<TProgramRun> run;
    vcl::headless::THeadlessBackend* backend = nullptr;
};
