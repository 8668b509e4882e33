/*
 * Turns number ranges into short texts and decides which folder names count as categories.
 */
#include "style_texts.h"

namespace qv {
namespace {

struct NoteLength {
  int threshold;
  const char* name;
};

// Searched from the top: a value at or above a threshold takes its name.
constexpr NoteLength kNoteLengths[] = {
    {1000, "8/1"}, {800, "7/1"}, {700, "6/1"},  {600, "5/1"},  {500, "4/1"},  {380, "3/1"}, {250, "2/1"},
    {120, "1/1"},  {60, "1/2"},  {30, "1/4"},   {22, "1/4T"},  {15, "1/8"},   {11, "1/8T"}, {7, "1/16"},
    {5, "1/16T"},  {4, "1/32"},  {3, "1/32T"},  {2, "1/64"},   {0, "1/64T"}};

// The first threshold reached wins, so the table must stay in falling order: 380 gives "3/1" and
// 379 gives "2/1". A negative value reaches none and takes the last name.
const char* NoteLengthName(int16_t value) {
  for (const NoteLength& length : kNoteLengths)
    if (value >= length.threshold) return length.name;
  return kNoteLengths[sizeof kNoteLengths / sizeof kNoteLengths[0] - 1].name;
}

std::string Joined(const std::string& low, const std::string& high, bool same) {
  return same ? low : low + "..." + high;
}

}  // namespace

std::string ShowRangeText(int16_t low, int16_t high) {
  return Joined(std::to_string(low), std::to_string(high), low == high);
}

std::string ShowNoteLengthRange(int16_t low, int16_t high) {
  // Sameness is judged on the numbers, not the names: 15 and 16 show "1/8...1/8".
  return Joined(NoteLengthName(low), NoteLengthName(high), low == high);
}

bool IsListedCategory(const std::string& folderName) { return !folderName.empty() && folderName[0] != '.'; }

}  // namespace qv
