#pragma once
// The converter's application object made current for an in-process test:
// its resource chain and help path serve LoadStr and the help seam, as in
// the running program. The previous context comes back at the end.
#include "current_application.h"
#include "tranzo_app.h"

class TestApplication : public CurrentApplication<CTRANZOApp> {
public:
    TestApplication();
};
