// Exports that make and free conversion jobs, with the library's own module
// context in force.
#include <memory>

#include "afx_app.h"
#include "main_app.h"
#include "rinex_data_conver.h"
#include "rinex_data_conver_w.h"
#include "tranzolib.h"

namespace {
// A new job of either width, or null when it cannot be made whole.
template <class Job>
Job* CreateJob() {
    AfxManageState context(TranzolibModuleState());
    try {
        std::unique_ptr<Job> job(new Job());
        if (!job->LocksReady()) return nullptr;
        return job.release();
    } catch (...) {
        return nullptr;
    }
}
}  // namespace

extern "C" RinexBaseA* CreateRinexBaseA(void) { return CreateJob<RinexDataConverA>(); }

extern "C" RinexBaseW* CreateRinexBaseW(void) { return CreateJob<RinexDataConverW>(); }

extern "C" void DestroyRinexBaseA(RinexBaseA* job) {
    AfxManageState context(TranzolibModuleState());
    delete job;
}

extern "C" void DestroyRinexBaseW(RinexBaseW* job) {
    AfxManageState context(TranzolibModuleState());
    delete job;
}
