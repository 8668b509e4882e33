#pragma once
// A kind of continuous record that a curve steps through: tempo, one
// controller number (of any channel) or the pitch wheel (of any channel).
#include <cstdint>

#include "event_record.h"

namespace qv {

// A controller number a record can carry: one of 0x80 or more would sort
// as a meta record, behind the end record.
inline bool IsControllerNumber(uint8_t number) { return number < 0x80; }

class CurveRecordKind {
 public:
  static CurveRecordKind Tempo() { return CurveRecordKind(Type::Tempo, 0); }
  static CurveRecordKind Controller(uint8_t number) { return CurveRecordKind(Type::Controller, number); }
  static CurveRecordKind Wheel() { return CurveRecordKind(Type::Wheel, 0); }

  // Defined here to be inlined: a curve asks them for every record it passes
  // and every step it writes.
  bool Matches(const EventRecord& record) const {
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
  // BPM, controller value or WheelValue.
  int32_t Read(const EventRecord& record) const { return type_ == Type::Wheel ? ReadWheelValue(record) : record.data2; }
  // A new value in place; time, kind and channel stay. The value is in the
  // kind's range.
  void Write(EventRecord& record, int32_t value) const {
    if (type_ == Type::Wheel)
      WriteWheelValue(record, value);
    else
      record.data2 = uint8_t(value);
  }
  // A whole new record; tempo records carry no channel.
  EventRecord Make(uint32_t time, uint8_t channel, int32_t value) const {
    switch (type_) {
      case Type::Tempo:
        return MakeMeta(time, MetaTempo, uint8_t(value));
      case Type::Controller:
        return MakeController(time, channel, number_, uint8_t(value));
      case Type::Wheel:
        break;
    }
    return MakeWheel(time, channel, value);
  }

 private:
  enum class Type { Tempo, Controller, Wheel };
  CurveRecordKind(Type type, uint8_t number) : type_(type), number_(number) {}
  Type type_;
  uint8_t number_;
};

}  // namespace qv
