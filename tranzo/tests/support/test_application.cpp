#include "test_application.h"

TestApplication::TestApplication() { app.SetHelpFilePath("C:\\TOOLS\\tranzo.hlp"); }

std::vector<std::string> TestApplication::BoxTexts() const {
    std::vector<std::string> texts;
    for (const wincore::MessageBoxCall& call : boxes.Calls()) texts.push_back(call.text);
    return texts;
}
