#pragma once
// One entry of a pane's drive/source list: a PC drive, or a receiver's
// memory or card. The pane owns the records; the combo box keeps pointers.
struct DriveRecord {
    int iconIndex = 0;  // image of the drive/source images (0..5)
    char drive[4] = {};  // "C:\", or "::" for a receiver; the first character is the letter
    char label[36] = {};  // the volume label or the source's name
};
