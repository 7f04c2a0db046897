/*
 * Loads a string from the resources, with an empty text counting as failure.
 */
#include "afx_string.h"

#include "afx_app.h"

BOOL CString::LoadString(UINT id) {
    text_ = AfxGetResources().String(id);
    return !text_.empty();
}
