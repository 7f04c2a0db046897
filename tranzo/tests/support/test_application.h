#pragma once
// The converter's application object made current for an in-process test:
// its resource chain and help path serve LoadStr and the help seam, as in
// the running program. The previous context comes back at the end. The
// program's message boxes are recorded and answered OK, never shown; its
// balloon notes on fields are recorded (and shown).
#include <string>
#include <utility>
#include <vector>

#include "current_application.h"
#include "field_note.h"
#include "message_box.h"
#include "tranzo_app.h"

class TestApplication : public CurrentApplication<CTRANZOApp> {
public:
    TestApplication();

    // The notes said so far: (control id of the field, text).
    std::vector<std::pair<int, std::string>> Notes() const;

    wincore::MessageBoxRecorder boxes;
    wincore::FieldNoteRecorder notes;
};
