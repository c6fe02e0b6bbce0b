/*
 * Parses a signed decimal by gathering its magnitude unsigned, with saturation, and only then
 * applying the sign and the range. read_only_number adds the demand that nothing follows.
 */
#include "front/numbers.h"

#include <algorithm>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
const char* skip_blanks(const char* p) {
  while (is_blank(*p)) p++;
  return p;
}

constexpr uint64_t MAGNITUDE_LIMIT = uint64_t(INT64_MAX) + 1;  // |INT64_MIN|

}  // namespace

number_read_t read_number(const char* text, int64_t minimum, int64_t maximum) {
  const number_read_t bad = {NUMBER_BAD, 0, text};
  const char* p = skip_blanks(text);
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  if (!is_digit(*p)) return bad;
  uint64_t magnitude = 0;  // saturates at MAGNITUDE_LIMIT
  for (; is_digit(*p); p++) {
    uint64_t digit = uint64_t(*p - '0');
    // Dividing the limit avoids overflow in the test itself: 922337203685477580 followed by 8
    // lands exactly on the limit, followed by 9 it saturates, and a saturated value stays there.
    magnitude = magnitude > (MAGNITUDE_LIMIT - digit) / 10 ? MAGNITUDE_LIMIT : magnitude * 10 + digit;
  }
  if (*p != '\0' && !is_blank(*p)) return bad;
  const char* end = skip_blanks(p);
  bool past_int64 = magnitude > (negative ? MAGNITUDE_LIMIT - 1 : uint64_t(INT64_MAX));
  // INT64_MIN is given directly, since its magnitude does not fit an int64_t to be negated.
  int64_t value = negative ? (magnitude >= MAGNITUDE_LIMIT ? INT64_MIN : -int64_t(magnitude))
                           : (past_int64 ? INT64_MAX : int64_t(magnitude));
  // "-5" is bad in 0 to 100 but capped to -3 in -3 to 3.
  if (value < minimum) return minimum >= 0 ? bad : number_read_t{NUMBER_CAPPED, minimum, end};
  // past_int64 is needed when maximum is INT64_MAX, which the clamped value cannot exceed.
  if (value > maximum || past_int64) return {NUMBER_CAPPED, std::min(value, maximum), end};
  return {NUMBER_OK, value, end};
}

number_read_t read_only_number(const char* text, int64_t minimum, int64_t maximum) {
  number_read_t number = read_number(text, minimum, maximum);
  // end is already past trailing blanks, so "12 " passes and "12 7" is bad.
  if (number.status != NUMBER_BAD && *number.end != '\0') return {NUMBER_BAD, 0, text};
  return number;
}
