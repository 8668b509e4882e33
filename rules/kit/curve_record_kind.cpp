/*
 * Tests, reads, rewrites and builds records for one kind of curve, chosen by type_. A wheel value
 * is spread over data1 and data2, while tempo and controller values sit in data2 alone.
 */
#include "curve_record_kind.h"

namespace qv {

bool CurveRecordKind::Matches(const EventRecord& record) const {
  switch (type_) {
    case Type::Tempo:
      return record.isMeta(MetaTempo);
    case Type::Controller:
      return record.isController(number_);
    case Type::Wheel:
      return record.isWheel();
  }
  return false;
}

int32_t CurveRecordKind::Read(const EventRecord& record) const {
  // The record's kind is not checked here, so it must already have passed Matches.
  return type_ == Type::Wheel ? ReadWheelValue(record) : record.data2;
}

void CurveRecordKind::Write(EventRecord& record, int32_t value) const {
  if (type_ == Type::Wheel)
    WriteWheelValue(record, value);
  else
    record.data2 = uint8_t(value);
}

EventRecord CurveRecordKind::Make(uint32_t time, uint8_t channel, int32_t value) const {
  switch (type_) {
    case Type::Tempo:
      return MakeMeta(time, MetaTempo, uint8_t(value));
    case Type::Controller:
      return MakeController(time, channel, number_, uint8_t(value));
    case Type::Wheel:
      break;
  }
  // The wheel case breaks out to here, which leaves the function with a return on every path.
  return MakeWheel(time, channel, value);
}

}  // namespace qv
