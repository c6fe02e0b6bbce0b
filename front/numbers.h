// Reading the numbers of command arguments: decimal integers that never overflow, with a range.
#pragma once
#include <cstdint>

enum number_status_t {
  NUMBER_OK,      // the number, within the range
  NUMBER_CAPPED,  // a number past the range, held at its nearer end
  NUMBER_BAD,     // no number, text run on after the digits, or below a range that starts at 0 or more
};

struct number_read_t {
  number_status_t status;
  int64_t value;    // the number as used (capped); 0 when bad
  const char* end;  // the text after the number and the blanks that follow it
};

// A decimal integer after optional blanks, with an optional sign, ended by a blank or the end of
// the text, read within [minimum, maximum]. Any number of digits is read without overflow: past
// maximum it is capped there. Below minimum it is capped there too when the range admits
// negative values; for counts (minimum 0 or more) a value below the range is bad.
number_read_t read_number(const char* text, int64_t minimum, int64_t maximum);

// The same for a text that must hold this one number and nothing else.
number_read_t read_only_number(const char* text, int64_t minimum, int64_t maximum);
