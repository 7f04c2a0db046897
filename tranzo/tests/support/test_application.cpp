#include "test_application.h"

TestApplication::TestApplication() { app.SetHelpFilePath("C:\\TOOLS\\tranzo.hlp"); }
