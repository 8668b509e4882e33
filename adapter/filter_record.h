#pragma once
// One filter found by the scan; modules made from it read its class
// identifier through it, so a record never moves.
#include "class_id.h"

namespace pontavo {

struct FilterRecord {
  ClassId classId;
};

}  // namespace pontavo
