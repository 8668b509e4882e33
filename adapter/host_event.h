#pragma once
// The host's events are opaque 32-bit handles; 0 stands for none.
#include <cstdint>

namespace pontavo {

using HostEvent = uint32_t;

}  // namespace pontavo
