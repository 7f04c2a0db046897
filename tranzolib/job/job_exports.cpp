// Exports that make and free conversion jobs, with the library's own module
// context in force.
#include <memory>

#include "afx_app.h"
#include "main_app.h"
#include "rinex_data_conver.h"
#include "tranzolib.h"

extern "C" RinexBaseA* CreateRinexBaseA(void) {
    AfxManageState context(TranzolibModuleState());
    try {
        std::unique_ptr<RinexDataConverA> job(new RinexDataConverA());
        if (!job->LocksReady()) return nullptr;
        return job.release();
    } catch (...) {
        return nullptr;
    }
}

extern "C" void DestroyRinexBaseA(RinexBaseA* job) {
    AfxManageState context(TranzolibModuleState());
    delete job;
}
