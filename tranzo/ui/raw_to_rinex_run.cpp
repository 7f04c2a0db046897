// The raw-to-RINEX conversion run that Convert starts: one job per selected
// set on a conversion thread, with its status window. Built with the run's
// own work; until then Convert only stores the shown set.
#include "raw_to_rinex_page.h"

void CMyPropertyPage1::RunConversion() {}
