// The job interface's slot order, the binary contract with the converter
// program: every operation must sit at its own vtable entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "rinex_base.h"
#include "rinex_base_w.h"

static_assert(std::is_abstract<RinBase>::value && std::is_abstract<RinexBaseA>::value,
              "both interfaces are abstract");
static_assert(std::is_base_of<RinBase, RinexBaseA>::value, "RinexBaseA extends RinBase");
static_assert(sizeof(RinexBaseA) == sizeof(void*), "the interfaces hold no data, only the vtable");
static_assert(std::has_virtual_destructor<RinexBaseA>::value, "slot 37 is the virtual destructor");
static_assert(!std::has_virtual_destructor<RinBase>::value,
              "a destructor in RinBase would take slot 11");

namespace {
// Vtable entry of a virtual member function. Both compilers of the suite
// (mingw g++ and the native g++) follow the Itanium C++ ABI: a pointer to a
// virtual member holds 1 + the entry's byte offset in the vtable.
template <class Method>
long VtableEntry(Method method) {
    struct {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    } raw;
    static_assert(sizeof(Method) == sizeof(raw), "Itanium pointer to member function");
    std::memcpy(&raw, &method, sizeof raw);
    EXPECT_EQ(1u, raw.pointer & 1u) << "not a virtual function";
    EXPECT_EQ(0, raw.adjustment);
    return static_cast<long>((raw.pointer - 1) / sizeof(void*));
}

struct Slot {
    int slot;
    long entry;
    const char* name;
};

#define SLOT(number, method) Slot{number, VtableEntry(&Interface::method), #method}
}  // namespace

// Both widths share one slot table.
template <class Interface>
void ExpectEveryOperationAtItsSlot() {
    const Slot slots[] = {
        SLOT(0, GetStatus),        SLOT(1, SetStatus),
        SLOT(2, GetAbort),         SLOT(3, GetProgress),
        SLOT(4, GetGroupProgress), SLOT(5, GetUseGps),
        SLOT(6, GetUseGlonass),    SLOT(7, GetOverwriteMode),
        SLOT(8, SetProgress),      SLOT(9, SetGroupProgress),
        SLOT(10, AddMessage),      SLOT(11, GetGroupCount),
        SLOT(12, GetGroup),        SLOT(13, SetAbort),
        SLOT(14, SetGroup),        SLOT(15, AddGroup),
        SLOT(16, GetGroupFiles),   SLOT(17, SetGroupFiles),
        SLOT(18, AddGroupFiles),   SLOT(19, RemoveAllGroups),
        SLOT(20, RemoveGroup),     SLOT(21, SetMakeRaw),
        SLOT(22, SetMakeRinex),    SLOT(23, GetMakeRaw),
        SLOT(24, GetMakeRinex),    SLOT(25, SetUseGps),
        SLOT(26, SetUseGlonass),   SLOT(27, GetDirection),
        SLOT(28, SetDirection),    SLOT(29, GetTotalProgress),
        SLOT(30, SetTotalProgress), SLOT(31, SetOverwriteMode),
        SLOT(32, Start),           SLOT(33, ClearMessages),
        SLOT(34, GetStatusText),   SLOT(35, GetRawResults),
        SLOT(36, GetRinexResults), SLOT(38, PopMessage),
        SLOT(39, SetNavAdditionalData), SLOT(40, SetMetAdditionalData),
        SLOT(41, SetAntennaData),  SLOT(42, SetObsAdditionalData),
        SLOT(43, GetNavAdditionalData), SLOT(44, GetMetAdditionalData),
        SLOT(45, GetAntennaData),  SLOT(46, GetObsAdditionalData),
    };
    for (const Slot& s : slots) {
        // The destructor at slot 37 takes two entries under this ABI (the
        // complete-object and the deleting destructor), so every later slot
        // sits one entry further on; a destructor anywhere else shifts the
        // slots around it and fails here.
        long expected = s.slot < 37 ? s.slot : s.slot + 1;
        EXPECT_EQ(expected, s.entry) << "slot " << s.slot << " " << s.name;
    }
}

TEST(RinexBaseSlots, EveryOperationSitsAtItsSlot) { ExpectEveryOperationAtItsSlot<RinexBaseA>(); }

static_assert(std::is_base_of<RinBaseW, RinexBaseW>::value && sizeof(RinexBaseW) == sizeof(void*),
              "the wide interface has the same shape");
static_assert(!std::has_virtual_destructor<RinBaseW>::value, "slot 37 is the only destructor");

TEST(RinexBaseSlots, WideInterfaceHasTheSameSlots) { ExpectEveryOperationAtItsSlot<RinexBaseW>(); }
