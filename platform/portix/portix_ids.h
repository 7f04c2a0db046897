#pragma once
// Resource numbers of the connection-settings dialogs. They keep to
// 28416..28671 (0x6F00..0x6FFF), a range the download program's own ids
// never use: its dialogs, strings and controls lie below 2100, its commands
// from 32768 up. The templates (portix.rc) come into every program that
// links platform_portix; a program's own resource script must not include
// them again.
#define IDD_PORTIX_COMM 28416
#define IDD_PORTIX_IR 28417
#define IDD_PORTIX_USB 28418

#define IDC_PORTIX_PORT 28432
#define IDC_PORTIX_BAUD 28433
#define IDC_PORTIX_PARITY 28434
#define IDC_PORTIX_DEVICE 28435
