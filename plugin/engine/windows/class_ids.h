#pragma once
// The plug-in's two COM classes, fixed for good: hosts, saved projects and
// the registry know the filter and its page by them.
#include <objbase.h>

namespace qv {

// {58E4BA27-5FA7-44D5-9445-1994848D128A}
inline constexpr CLSID CLSID_MidiFilter = {0x58E4BA27, 0x5FA7, 0x44D5, {0x94, 0x45, 0x19, 0x94, 0x84, 0x8D, 0x12, 0x8A}};
// {FBC543A8-F010-4B79-BC65-AE2E1D46C176}
inline constexpr CLSID CLSID_MidiFilterPropPage = {
    0xFBC543A8, 0xF010, 0x4B79, {0xBC, 0x65, 0xAE, 0x2E, 0x1D, 0x46, 0xC1, 0x76}};

}  // namespace qv
