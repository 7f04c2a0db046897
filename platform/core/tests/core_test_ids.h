#pragma once
// Resource numbers of the core's test program and its language library.
#define IDD_CORE_TEST 100
#define IDC_CORE_EDIT 1001
#define IDS_CORE_TRANSLATED 1
#define IDS_CORE_OWN_ONLY 2
#define IDR_CORE_TRANSLATED 300
#define IDR_CORE_OWN_ONLY 301
