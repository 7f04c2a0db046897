#pragma once
// The converter's application object made current for an in-process test:
// its resource chain and help path serve LoadStr and the help seam, as in
// the running program. The previous context comes back at the end. The
// program's message boxes are recorded and answered OK, never shown.
#include <string>
#include <vector>

#include "current_application.h"
#include "message_box.h"
#include "tranzo_app.h"

class TestApplication : public CurrentApplication<CTRANZOApp> {
public:
    TestApplication();

    // The texts of the message boxes shown so far.
    std::vector<std::string> BoxTexts() const;

    wincore::MessageBoxRecorder boxes;
};
