#pragma once
// Resources of the numeric-edit tests (clear of the planner's numbers).
#define IDD_EDIT_HOST 9300
