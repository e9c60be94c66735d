// The program's run state is global, as its unit keeps it (InstallState, Form1). A test or
// benchmark of whole runs holds one of these per run: the state starts fresh and Form1 is
// built from its layout, and Form1 is cleared before the session frees the form.
#pragma once

#include "app/InstallMain.h"
#include "app/InstallState.h"
#include "vcl/Application.h"

class TProgramRun {
public:
    TProgramRun() {
        InstallState = {};
        Application->CreateForm(Form1);
    }
    ~TProgramRun() { Form1 = nullptr; }
    TProgramRun(const TProgramRun&) = delete;
    TProgramRun& operator=(const TProgramRun&) = delete;
};
