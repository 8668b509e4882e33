#pragma once
// The identifiers of the host's plug-in architecture that the adapter
// answers or asks for, and the filters it never offers, chosen once here.
// The adapter plugs only into a host that uses these.
#include "class_id.h"

namespace pontavo {

// Host side.
inline const ClassId kIidHostEvents{0xC0742FA1, 0xEC6349D7, 0xB3AB7DB2, 0x80558AFF};
inline const ClassId kIidHostEventsExt{0x27D59990, 0xAFD244C2, 0xAA0604D7, 0xC4C94B32};
inline const ClassId kIidHostTime{0x7AFE82B2, 0xF6DF4110, 0x8AE719C7, 0x6892C8B0};
inline const ClassId kIidHostServices{0x172469F6, 0x7F2D46E1, 0xAF6258C1, 0x5B956362};
inline const ClassId kIidHostAlert{0x79D07A29, 0x375A491A, 0xB6B62490, 0x44E90006};
// Held from Open to Close, never called.
inline const ClassId kIidHostExtra{0x72C20B61, 0xD5364842, 0x91754438, 0x026775BD};

// Module side.
inline const ClassId kIidModuleFactory{0x632A5667, 0x955E4FB8, 0x8499C704, 0x4CD2FA8C};
inline const ClassId kIidMidiModule{0x23C3D924, 0x5F404A48, 0xA3E287FE, 0x0EF18C9C};
inline const ClassId kIidModuleNameList{0x12CD97D7, 0x76E34D69, 0x8D8E9A8F, 0x10D27884};
inline const ClassId kIidModuleNameList2{0x4FC5E513, 0xA60D4784, 0xBAFE5FF5, 0x7A701C2B};
inline const ClassId kIidViewTemplates{0x3D604B81, 0xC6434F73, 0x8C9D3AA8, 0xCBDB1B9C};
inline const ClassId kIidViewTemplates2{0xA28AF6C9, 0x260A4917, 0xA7E3AAC9, 0x539EA63B};
inline const ClassId kIidViewFactory{0xD3A5066E, 0x12424DD3, 0xB46191B1, 0x21073951};
inline const ClassId kIidModuleState{0x08C7910C, 0x58BF44D6, 0xB81EA4A4, 0x3BB8FF11};
inline const ClassId kIidHostView{0x645482E0, 0xD2EF48E1, 0xBC5F4D50, 0xBE9B3CE4};

// Filters that are never offered, tested or given a verification entry.
inline const ClassId kExcludedClassIds[3] = {
    ClassId{0xDE6BF21E, 0x169145D0, 0xB8FCE154, 0x80A4A5B6},
    ClassId{0xB7D26501, 0xC1114C4B, 0x9B12B19B, 0xC0F82F7E},
    ClassId{0xADF94733, 0x381646C2, 0x850D0F0B, 0x3587D571},
};

}  // namespace pontavo
