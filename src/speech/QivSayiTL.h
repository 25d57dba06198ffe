#pragma once

#include <QString>

#include "Status.h"

namespace vorn {

// Numbers written out in words, the way an amount is written on a cheque: groups of three
// digits, each followed by its group name (thousand, million ... up to 10^17). Turkish and
// German words are run together; the blanks the word tables and the group rules produce are
// kept as they are (trailing blanks and double blanks included), since the text is spoken and
// shown exactly as built.
//
// The integer part is read first, then, when the value has a fraction, its first two decimals
// as a whole number (12.5 reads as twelve, then fifty); there is no word for the decimal point.
// Result = <integer words> + Sep1, or, when the rounded cents are above 0 and Sep2 is not
// empty, <integer words> + Sep1 + " " + <cents words> + Sep2. The program passes " " for both.
//
// A negative value fails with "'-' is not a valid integer value" (the sign lands in the first
// digit group, which is not made of digits). NaN, and values of 10^18 and above (past the
// last group name), fail with a message naming the value. On failure the result is empty and
// *error, when given, holds the message; on success *error is set to Ok.
QString NumberToWordsTR(double Value, const QString& Sep1, const QString& Sep2,
                        Status* error = nullptr);
QString NumberToWordsEN(double Value, const QString& Sep1, const QString& Sep2,
                        Status* error = nullptr);
QString NumberToWordsDE(double Value, const QString& Sep1, const QString& Sep2,
                        Status* error = nullptr);
QString NumberToWordsES(double Value, const QString& Sep1, const QString& Sep2,
                        Status* error = nullptr);

// The words of one group of 1 to 3 digits (no leading zero unless the group is "0") in group
// number Group: 0 for units, 1 for thousands, 2 for millions and so on. The group name is not
// part of the result. Anything but 1 to 3 ASCII digits gives "" and sets *error (a character
// that is not a digit: "'x' is not a valid integer value").
QString GroupWordsTR(const QString& Digits, int Group, Status* error = nullptr);
QString GroupWordsEN(const QString& Digits, int Group, Status* error = nullptr);
QString GroupWordsDE(const QString& Digits, int Group, Status* error = nullptr);
QString GroupWordsES(const QString& Digits, int Group, Status* error = nullptr);

// The reading limit of the "Read number" page: Ok below 10^15, otherwise (NaN included) fails
// with "Max. digit number can not excede 14 and must be smaller then Quadrillion (10e15)".
Status CheckNumberLimit(double value);

// Parses a number typed by the user or given on the command line: blanks around it are
// ignored, then an optional sign, digits, and an optional "." with more digits (at least one
// digit in all; "5." and ".5" are accepted). No exponent, no thousands separators. Fails with a
// message naming the text when it is not such a number or is too large for a double;
// *value is left unchanged then.
Status ParseNumber(const QString& text, double* value);

}  // namespace vorn
