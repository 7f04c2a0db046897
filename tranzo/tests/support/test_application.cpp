/*
 * Fixes the help path at construction and reduces the recorded note calls to pairs that tests can
 * compare.
 */
#include "test_application.h"

TestApplication::TestApplication() { app.SetHelpFilePath("C:\\TOOLS\\tranzo.hlp"); }

std::vector<std::pair<int, std::string>> TestApplication::Notes() const {
    std::vector<std::pair<int, std::string>> said;
    for (const wincore::FieldNoteCall& call : notes.Calls()) said.emplace_back(call.controlId, call.text);
    return said;
}
