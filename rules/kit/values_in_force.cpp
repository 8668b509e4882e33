/*
 * Keeps five running values up to date, one record at a time.
 */
#include "values_in_force.h"

namespace qv {

void ValuesInForce::Pass(const EventRecord& record, uint8_t expressionController) {
  if (record.isMeta(MetaTempo)) {
    tempo = record.data2;
  } else if (record.isController()) {
    // Separate tests, not a chain: an expression controller equal to another one sets both values.
    if (record.data1 == expressionController) expression = record.data2;
    if (record.data1 == kModulationController) modulation = record.data2;
    if (record.data1 == kPanController) pan = record.data2;
  } else if (record.isWheel()) {
    wheel = ReadWheelValue(record);
  }
}

}  // namespace qv
